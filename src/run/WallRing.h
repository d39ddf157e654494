#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "run/CupShape.h"

namespace plimo {

struct PlimoVisualTheme;

// A ring or cup on a wall that the creature can be caught by. It carries the catch geometry
// the rope reads (seat point, up, rim points), the shown and used states the course sets, the
// cup's tilt (towards the aim while seated, else its resting tilt), and builds its own picture
// from the visual theme when it is created: a cup when the theme has a cup and its front layer,
// else a plain ring on an arm to the nearer wall, else a plain circle.
class WallRing : public engine::Component {
  public:
    static constexpr float CupWidth = 3.25f;
    static constexpr float CupHeight = 2.1293104f;
    static constexpr float RimHalfWidth = CupShape::RimHalfWidth;
    static constexpr float RimHeight = CupShape::RimHeight;
    static constexpr float FootHalfWidth = CupShape::FootHalfWidth;
    static constexpr float FootY = CupShape::FootY;
    static constexpr float MaxTilt = 75;
    static constexpr float FadeSpeed = 5;
    static constexpr float UsedAlpha = 0.38f;
    static constexpr float FigmaUnit = 0.010585938f;
    static constexpr float AnchorX = 5.4874325f;
    static constexpr float RodWidth = 0.169375f;
    static constexpr float PillarInner = 5.42f;
    static constexpr float PillarSquash = 0.49f;
    static constexpr float PlimoSize = 2.2f;
    static constexpr float PlimoWidth = 2.53f;
    static constexpr float PlimoHeight = 2.398f;
    static constexpr float PullFrameCupPixels = 232;
    static constexpr float PullFrameCupDrop = 25;

    // The ring template the run places: its scale (a cup picture of width 1.6666665 in it is
    // CupWidth wide in the world) and its trigger circle, large enough that a catch test around
    // any point of the mouth finds it.
    static constexpr float TemplateScale = 1.95f;
    static constexpr float TemplateRadius = 0.85f;
    // A ring built from the template at a world point.
    static WallRing* Create(std::string name, engine::Vec2 position,
                            engine::GameObject* parent = nullptr);

    void OnCreate() override;
    void OnLateUpdate() override;

    // Scene-given graphics: nothing is built at run time when set.
    void SetVisualRoot(engine::GameObject* root) { _visualRoot = root; }

    // --- geometry ---
    engine::Vec2 Center() const;
    engine::Vec2 Up() const;
    engine::Vec2 SeatPoint() const;
    // side -1 the left rim, +1 the right.
    engine::Vec2 RimPoint(float side) const;
    engine::CircleCollider2D* Circle() const;

    // --- state ---
    bool IsCup() const { return isCup_; }
    bool Seated() const { return seated_; }
    bool MouthClosed() const { return mouthClosed_; }
    void SetMouthClosed(bool closed) { mouthClosed_ = closed; }
    bool HasOwnArt() const { return hasOwnArt_; }
    bool HasOwnFront() const { return hasOwnFront_; }
    float AimTilt() const { return aimTilt_; }
    void SetAimTilt(float degrees) { aimTilt_ = degrees; }
    float RestTilt() const { return restTilt_; }
    bool Shown() const { return shown_; }
    bool Used() const { return used_; }
    float Tilt() const { return _tilt; }
    float Alpha() const { return _alpha; }
    bool ShowsPull() const;
    float TargetAlpha() const;

    void SetShown(bool shown, bool instant = false);
    void SetUsed(bool used);
    void SetSeated(bool seated);
    void SetRestTilt(float degrees);
    // Lets a cup feature's picture stand in for the cup's, width and drop in cup pixels.
    // `front`, when given, is the art's own front layer (same frame), drawn over a seated
    // creature as the plain cup's front is.
    void SetOwnArt(std::shared_ptr<engine::Sprite> sprite, float width, float drop,
                   std::shared_ptr<engine::Sprite> front = nullptr);
    void ClearOwnArt();
    void SetPullSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetPullSpriteScale(float scale);

    // The renderers the fade works on, for the tests.
    int FadeTargetCount() const;

  private:
    struct FadeEntry {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Ref<engine::LineRenderer> line;
        engine::Color color;
    };

    void BuildFromTheme(const PlimoVisualTheme* theme);
    void BuildRingParts(const PlimoVisualTheme& theme, float radius);
    void BuildCup(const PlimoVisualTheme& theme);
    void BuildPlainRing(const PlimoVisualTheme& theme, float radius);
    void BuildFallbackCircle(float radius);
    engine::SpriteRenderer* AddPiece(const char* name, engine::GameObject* parent,
                                     std::shared_ptr<engine::Sprite> sprite, int order);
    engine::LineRenderer* AddRod(const char* name, float width, const engine::Color& color,
                                 int order);
    float WorldScale() const;
    void PlaceArm();
    void PlaceCup();
    void Fade();
    void CaptureFade();
    void ApplyPull();
    static std::shared_ptr<engine::Sprite> DotSprite();

    engine::Ref<engine::GameObject> _visualRoot;
    engine::Ref<engine::LineRenderer> _ringLineRenderer;
    engine::Ref<engine::LineRenderer> _arm;
    float _armRadius = 0;
    bool isCup_ = false;
    bool seated_ = false;
    bool mouthClosed_ = false;
    bool hasOwnArt_ = false;
    std::shared_ptr<engine::Sprite> _plainCup;
    engine::Vec2 _plainScale{1, 1};
    engine::Vec3 _plainPosition;
    bool _plainRemembered = false;
    bool hasOwnFront_ = false;
    std::shared_ptr<engine::Sprite> _plainFront;
    engine::Vec2 _plainFrontScale{1, 1};
    engine::Vec3 _plainFrontPosition;
    float aimTilt_ = 0;
    float restTilt_ = 0;
    engine::Ref<engine::GameObject> _cupRoot;
    engine::Ref<engine::SpriteRenderer> _cupFront;
    engine::Ref<engine::SpriteRenderer> _cupSprite;
    engine::Ref<engine::SpriteRenderer> _pull;
    float _tilt = 0;
    std::shared_ptr<engine::Sprite> _pullSprite;
    float _pullSpriteScale = 1;
    float _pullScale = 1;
    bool shown_ = true;
    float _alpha = 1;
    // Weak handles: a part added later (a lid, a melt timer) may be destroyed while listed.
    std::vector<FadeEntry> _fadeTargets;
    bool _fadeCaptured = false;
    bool used_ = false;
    engine::Ref<engine::LineRenderer> _shine;
    engine::Ref<engine::SpriteRenderer> _bracket;
    engine::Ref<engine::SpriteRenderer> _screw;
    engine::Ref<engine::SpriteRenderer> _screwShine;
};

}  // namespace plimo
