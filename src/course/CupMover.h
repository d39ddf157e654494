#pragma once

#include "course/CupFeature.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {
class Transform;
}

namespace plimo {

// Sways its cup from side to side about a resting place until the creature sits in it; from
// then on the cup eases back home and stays there.
class CupMover : public CupFeature {
  public:
    static constexpr float Speed = 1.15f;
    static constexpr float ReturnTime = 0.18f;
    static constexpr float MinAmplitude = 0.6f;
    static constexpr float MaxAmplitude = 1.8f;
    static constexpr float SideLimit = 3.745f;
    // Moved by more than this since the last frame, the cup was moved by someone else.
    static constexpr float MovedBy = 0.01f;
    static constexpr float HomeSnap = 0.002f;

    // Where a cup rests: a swaying cup's home, else where it stands.
    static engine::Vec2 HomeOf(const engine::Transform& ring);
    // Gives a cup a new resting place at once: a swaying cup keeps swaying about it, so the
    // cups placed from it see where it now rests.
    static void MoveHome(engine::Transform& ring, engine::Vec2 home);

    void OnLateUpdate() override;

    engine::Vec2 Home() const { return home_; }
    bool Stopped() const { return stopped_; }
    float Amplitude() const { return _amplitude; }
    float Clock() const { return _clock; }

  protected:
    void OnAttach() override;
    void OnDetach() override;

  private:
    engine::Vec2 home_;
    bool stopped_ = false;
    float _amplitude = 0;
    float _clock = 0;
    float _return = 0;
    engine::Vec3 _placed;
};

}  // namespace plimo
