#pragma once

#include <memory>

#include "engine/EngineModule.h"

namespace engine {

class PhysicsWorld;

// The 2D physics layer in the frame loop: one world step of Time::FixedStep() per physics
// step, after the components' physics-step hooks, followed by the contact callbacks.
class PhysicsModule final : public EngineModule {
  public:
    PhysicsModule();
    ~PhysicsModule() override;

    void BeginFrame() override;
    void PhysicsStep() override;

  private:
    std::unique_ptr<PhysicsWorld> world_;
    double frameNow_ = 0;     // scaled clock at the start of the frame
    double lastStepNow_ = 0;  // physics clock of the last step
};

}  // namespace engine
