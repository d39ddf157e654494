#pragma once

#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace plimo {

class ObstacleContact;
class ObstacleVisuals;
struct PlimoVisualTheme;

// A horizontal beam between two emitters that slides from side to side across the shaft and
// runs a fixed cycle: a blinking, harmless warning, a solid firing that hurts, and a faint rest.
// Under the top band of the screen, where the HUD sits, it fades out and cannot hurt.
class MovingLaser : public engine::Component {
  public:
    enum Stage { Warning = 0, Firing = 1, Rest = 2 };

    static constexpr float WarningDuration = 1.15f;
    static constexpr float RestDuration = 1.6f;
    static constexpr float MinStage = 0.55f;
    static constexpr int MaxStagesPerFrame = 3;
    static constexpr float HudFadeFrom = 0.8f;
    static constexpr float HudFadeTo = 0.86f;
    static constexpr float ShownToHurt = 0.5f;
    static constexpr float BeamHeight = 0.3f;
    static constexpr float ForkLength = 1.45f;
    static constexpr float ForkHeight = 0.6f;
    // The shaft's half-width, and the margin the emitters keep from the walls.
    static constexpr float ShaftHalfWidth = 6.5f;
    static constexpr float WallMargin = 0.15f;
    static constexpr float BlinksPerSecond = 3;
    static constexpr float RestAlpha = 0.25f;
    static constexpr float LoopVolume = 0.45f;
    static constexpr float FireVolume = 0.8f;
    static constexpr float ChargeVolume = 0.7f;
    static constexpr int EmitterOrder = 7;
    static constexpr engine::Color FiringColor{1, 0.18f, 0.12f, 1};
    static constexpr engine::Color WarningColor{1, 0.62f, 0.2f, 1};
    static constexpr engine::Color EmitterColor{0.65f, 0.15f, 0.12f, 1};

    // difficulty 0..1; damage per hit; phase: where the sweep starts, radians.
    void Configure(const ObstacleVisuals& visuals, float difficulty, float damage, float phase);

    void OnUpdate() override;
    void OnLateUpdate() override;
    // One frame of the cycle and the sweep (what each frame of a live run does).
    void Advance(float dt);

    float Shown() const { return _shown; }
    Stage CurrentStage() const { return static_cast<Stage>(_stage); }
    // Seconds spent in the current stage.
    float StageClock() const { return _cycleClock; }
    float Speed() const { return _speed; }
    float ActiveDuration() const { return _activeDuration; }
    float Travel() const { return _travel; }
    float BeamLength() const { return _beamLength; }
    // The stage lengths now, with the run's cards.
    float WarningSeconds() const;
    float FiringSeconds() const;
    engine::SpriteRenderer* Beam() const { return _beam.Get(); }
    engine::BoxCollider2D* BeamCollider() const { return _collider.Get(); }
    ObstacleContact* Contact() const;

  private:
    void Refresh();
    void Fade();
    void SetHurts(bool hurts);

    engine::Ref<engine::SpriteRenderer> _beam;
    engine::Ref<engine::SpriteRenderer> _core;
    std::shared_ptr<const PlimoVisualTheme> _theme;
    engine::Ref<engine::BoxCollider2D> _collider;
    engine::Ref<ObstacleContact> _contact;
    float _clock = 0;
    float _speed = 0;
    float _activeDuration = 0;
    float _travel = 0;
    float _phase = 0;
    float _cycleClock = 0;
    int _stage = Warning;
    std::vector<engine::Ref<engine::SpriteRenderer>> _parts;
    engine::Ref<engine::Camera> _camera;
    float _shown = 1;
    float _beamAlpha = 1;
    float _beamLength = 0;
};

}  // namespace plimo
