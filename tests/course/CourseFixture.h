#pragma once

#include "EngineFixture.h"

namespace plimo::test {

// An engine with the run's physics world (its gravity included), so that the shot simulator
// flies the shots the game flies; the simulator's tuning starts from the rope's defaults.
class CourseTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace plimo::test
