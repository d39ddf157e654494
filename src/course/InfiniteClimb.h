#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "run/WallRing.h"

namespace plimo {

// The endless course. Only the start cup the run seats the creature on is known so far, and
// it stays empty until the course is built.
class InfiniteClimb : public engine::Component {
  public:
    static InfiniteClimb* Current();

    int FrameOrder() const override { return 100; }
    void OnCreate() override;
    void OnDestroy() override;

    WallRing* StartCup() const { return startCup_.Get(); }

  private:
    engine::Ref<WallRing> startCup_;
};

}  // namespace plimo
