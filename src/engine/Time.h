#pragma once

namespace engine {

// The engine's clocks. Scaled time stands still while the time scale is 0; unscaled time is
// real time (or the fixed 1/60 s per frame of a headless or test run). Inside a physics-step
// callback Delta() is the fixed step and Now() the physics clock.
class Time {
  public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFrameTime = 1.f / 3.f;

    static float Delta();
    static float UnscaledDelta();
    static float Now() { return static_cast<float>(NowPrecise()); }
    static float UnscaledNow() { return static_cast<float>(UnscaledNowPrecise()); }
    static double NowPrecise();
    static double UnscaledNowPrecise();
    static float Scale();
    static void SetScale(float scale);
    static float FixedStep() { return kFixedStep; }
    static long long FrameCount();
    static bool InPhysicsStep();

    // Driven by the frame loop.
    static void Reset();
    // Advances the clocks by one frame of real time dt; returns the number of physics steps due.
    static int BeginFrame(double unscaledDelta);
    static void BeginPhysicsStep();
    static void EndPhysicsStep();
};

}  // namespace engine
