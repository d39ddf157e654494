#pragma once

namespace plimo {

// The creature's jelly wobble: a damped spring stepped in fixed sub-steps, so that a long frame
// costs a bounded number of steps and cannot make it blow up.
class WobbleSpring {
  public:
    static constexpr float Stiffness = 230;
    static constexpr float Damping = 9;
    static constexpr float Limit = 0.3f;
    static constexpr float SubStep = 1.f / 120;
    static constexpr float MaxFrame = 0.1f;

    float Value() const { return value_; }
    float Speed() const { return speed_; }
    void Kick(float amount) { speed_ += amount; }
    // Semi-implicit Euler over the frame time (capped); the last sub-step is the remainder.
    void Step(float dt);

  private:
    float value_ = 0;
    float speed_ = 0;
};

}  // namespace plimo
