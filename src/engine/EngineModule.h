#pragma once

namespace engine {

// A platform layer plugged into the frame loop (window and rendering, input devices,
// physics, audio). Hooks run in the order the modules were added.
class EngineModule {
  public:
    virtual ~EngineModule() = default;
    // After the first scene has loaded and before the first frame.
    virtual void Started() {}
    // First thing in a frame: window events and the frozen device snapshot.
    virtual void BeginFrame() {}
    // Once per fixed step, after every component's physics-step hook.
    virtual void PhysicsStep() {}
    // After the late frame updates.
    virtual void Render() {}
    // After deferred destroys and a pending scene load.
    virtual void EndFrame() {}
    // Before the world is torn down at exit.
    virtual void Stopping() {}
};

}  // namespace engine
