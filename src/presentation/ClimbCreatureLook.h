#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "presentation/WobbleSpring.h"
#include "ui/PlimoIdle.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace plimo {

class PlayerHealth;
class RopeGun;
class WallRing;

// The creature's look during a run, read each frame from the rope and the health: the jelly
// squash and wobble, the stretch in flight, the landing and cup frames, the idle loop, the hurt
// flash with its shake and dizzy face, the speed lines, and hiding at death.
class ClimbCreatureLook {
  public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using Frames = std::array<SpritePtr, 16>;

    static constexpr const char* BodyPath = "Player/FigmaCharacter";
    static constexpr const char* CharacterPath = "Player/FigmaCharacter/Character";
    static constexpr const char* DizzyPath = "PlimoLeap/Faces/dizzy";
    static constexpr const char* SpeedLinesPath = "PlimoLeap/Climb/speed_lines";

    static constexpr float LaunchKick = -3.5f;
    static constexpr float LandKick = 4;
    static constexpr float BounceKick = 3;
    static constexpr float StretchRate = 8;
    static constexpr float FlightSquashX = 0.88f;
    static constexpr float FlightStretchY = 1.14f;
    static constexpr float LandingSeconds = 0.3f;
    static constexpr float CupLandingSeconds = 0.5f;
    static constexpr float PullHoldFrameSeconds = 0.13f;
    static constexpr float HurtSeconds = 0.7f;
    static constexpr float RestWidth = 0.619140625f;
    static constexpr float CupLandingScale = 0.7030303f;
    static constexpr float MapFrameScale = 0.7945206f;
    static constexpr float ShakeAmplitude = 0.09f;
    static constexpr float PlimoScale = 2.2f;
    static constexpr float SpeedAlpha = 0.9f;
    static constexpr float SpeedFadeRate = 6;
    static constexpr float SpeedMinStep = 0.02f;
    static constexpr int DizzyOrder = 31;
    static constexpr int SpeedLinesOrder = 9;

    // Pull frames show only with this switched on; the cup's own frames show either way.
    static inline bool PullStretch = false;

    // Frame numbers are 1-based; 0 is no frame.
    static int PullFrameAt(float power, float heldFullFor);
    static int PuddingPullFrameAt(float power);
    static int LandingFrameAt(float sinceLanding);
    static int CupLandingFrameAt(float sinceLanding);

    // A set exists only when its frames load: all 16, or the first `count`. Themed sets try
    // the theme's folder first; `themed` tells whether it was used.
    static std::optional<std::string> PullFolder(std::string_view plimoId);
    static std::optional<Frames> LoadSet(std::string_view kind, std::string_view prefix,
                                         const std::string& folder,
                                         int count = static_cast<int>(std::tuple_size_v<Frames>));
    static std::optional<Frames> LoadThemedSet(std::string_view kind, std::string_view prefix,
                                               const std::string& folder, std::string_view theme,
                                               bool* themed);

    // The hurt flash colour and the shake offset u = seconds since the hurt / HurtSeconds.
    static engine::Color HurtColor(float u);
    static float ShakeOffset(float u, float time);

    // Looks up the creature in the scene and loads its frame sets, or takes those of the run
    // before when it had the same creature and theme.
    void SetUp(std::string_view plimoId, std::string_view themeKey);
    // Drops every creature's run frames from the picture cache, where they stay for a retry
    // (the menus need none of them; a creature's sets come to some 36 MB for each theme).
    static void LetGoOfRunFrames();
    void Update(float now, float dt);
    void Destroy();

    // Faces the look hides while the cup shows its frames or the creature is dead.
    void SetSurprisedFace(engine::SpriteRenderer* face);

    float Wobble() const { return spring_.Value(); }
    void Jiggle(float kick) { spring_.Kick(kick); }
    float HurtAt() const { return hurtAt_; }
    bool IsHurt(float now) const { return now - hurtAt_ < HurtSeconds; }
    int PullFrame() const { return pullFrame_; }
    int LandingFrame() const { return landingFrame_; }
    int PuddingPullFrame() const { return puddingPullFrame_; }
    int CupLandingFrame() const { return cupLandingFrame_; }
    float FlightStretch() const { return flightStretch_; }
    float PuddingPullScale() const { return puddingPullScale_; }
    float CupLandingDrawScale() const { return cupLandingDrawScale_; }
    bool HasPullFrames() const { return pullFrames_.has_value(); }
    const std::optional<Frames>& PullFrames() const { return pullFrames_; }
    bool HasCupFrames() const { return puddingPullFrames_.has_value(); }
    engine::Transform* Body() const;
    engine::SpriteRenderer* Character() const;
    engine::SpriteRenderer* Dizzy() const;
    engine::SpriteRenderer* SpeedLines() const;
    RopeGun* Rope() const;

  private:
    bool FindBody();
    void TakeBody(engine::Transform& body);
    bool FindCharacter();
    void Squash(float now, float dt);
    engine::Vec3 HurtShake(float now);
    void FrameAnimation(float now);
    void CupFrames(float now);
    void SpeedLinesStep(float dt, bool flying);
    void AtDeath();
    void ClearSpeedLines();

    engine::Ref<engine::GameObject> body_;
    engine::Ref<engine::SpriteRenderer> character_;
    engine::Ref<RopeGun> rope_;
    engine::Ref<PlayerHealth> health_;
    engine::Ref<engine::SpriteRenderer> dizzy_;
    engine::Ref<engine::SpriteRenderer> speedLines_;
    engine::Ref<engine::SpriteRenderer> surprise_;
    engine::Ref<WallRing> pullCup_;

    engine::Vec2 characterSize_{0.9f, 1.7f};
    engine::Vec2 bodyScale_{1, 1};
    engine::Vec3 bodyLocal_;
    engine::Vec3 lastBody_;
    bool haveLastBody_ = false;
    WobbleSpring spring_;
    bool wasJumping_ = false;
    bool wasFlying_ = false;
    float landedAt_ = -10;
    float flightStretch_ = 0;
    int wallBounces_ = 0;
    float hurtAt_ = -10;
    float hurtHp_ = -1;
    float lastHurtAt_ = -10;
    float fullPullSince_ = -1;
    float speedAlpha_ = 0;

    // Only the first frame (the size the others are drawn at) unless the pull stretches.
    std::optional<Frames> pullFrames_;
    bool pullSetWhole_ = false;
    std::optional<Frames> landingFrames_;
    std::optional<Frames> puddingPullFrames_;
    std::optional<Frames> cupLandingFrames_;
    int pullFrame_ = 0;
    int landingFrame_ = 0;
    int puddingPullFrame_ = 0;
    int cupLandingFrame_ = 0;
    float puddingPullScale_ = 1;
    float cupLandingDrawScale_ = CupLandingScale;
    PlimoIdle::PackPtr idle_;
};

}  // namespace plimo
