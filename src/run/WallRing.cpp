/*
 * Builds a wall ring's picture once, at creation, then places, tilts, fades and swaps its parts on
 * each late update. The setters store state that those frame steps turn into positions, colours
 * and enabled flags, so a change of shown or used normally appears gradually. Placing runs first,
 * the fade may then switch parts off, and the pull step has the last word on which cup layer is
 * drawn. Steps skip parts that were not built, so the same code serves cups, plain rings and the
 * fallback circle. Pieces are sized in the ring's local scale, but the arm is laid out in world
 * units.
 */
#include "run/WallRing.h"

#include <algorithm>
#include <cmath>

#include "course/PlimoVisualTheme.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace plimo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mathf;
using engine::Vec2;

// A ring's drawing is 46 design pixels across; the arm starts 15 of them from its centre.
constexpr float RingDesignPixels = 46;
constexpr float ArmStartShare = 15 / RingDesignPixels;
// Drawn diameter is 1.8 * collider radius + 0.16, in local units. The template radius 0.85 gives
// 1.69, which is about 3.3 in the world at template scale 1.95.
constexpr float RingDiameterPerRadius = 1.8f;
constexpr float RingDiameterPad = 0.16f;

constexpr float CupPictureWidth = 1.6666665f;
// One cup-root unit of a cup picture in the template's scale.
constexpr float CupUnit = 0.5128205f;
constexpr float PullScale = 0.71839076f;
constexpr float PullHeight = 0.17959769f;

// RodWidth is 16 FigmaUnits, so the rise below is 3.5 of them and the inset 6. These are world
// lengths, unlike the cup sizes above.
constexpr float ShineWidth = 0.031757813f;
constexpr float ShineRise = WallRing::RodWidth * 3.5f / 16;
constexpr float ShineInset = WallRing::RodWidth * 6 / 16;
constexpr float BracketPixels = 56;
constexpr float BracketDrop = 0.021171875f;
constexpr float ScrewPixels = 18;
constexpr float ScrewShinePixels = 8.4f;
constexpr Color ScrewShineColor{1, 0.9607843f, 0.9137255f, 1};
constexpr float MinWorldScale = 0.01f;

constexpr int FallbackPoints = 28;
constexpr float FallbackRadiusShare = 0.9f;
constexpr float FallbackWidth = 0.16f;
constexpr Color FallbackColor{0.93f, 0.91f, 0.84f, 1};

constexpr int BracketOrder = 1;
constexpr int RodOrder = 2;
constexpr int ShineOrder = 3;
constexpr int ScrewOrder = 3;
constexpr int ScrewShineOrder = 4;
constexpr int RingOrder = 4;
// Over the creature (10): the near lip of a cup and whatever fills it.
constexpr int FrontOrder = 11;

// Degrees per second. A full 75 degree tilt takes about 0.08 s towards an aim and about 0.31 s
// back to upright.
constexpr float SeatedTiltSpeed = 900;
constexpr float RestTiltSpeed = 240;

constexpr int DotPixels = 64;

// Scale that makes a sprite `width` wide.
float ScaleToWidth(const engine::Sprite& sprite, float width) {
    // A sprite without width keeps scale 1 instead of dividing by zero.
    const float w = sprite.Size().x;
    return w > 0 ? width / w : 1;
}

}  // namespace

// The collider is added and sized before the ring component, because OnCreate reads its radius to
// size the picture.
WallRing* WallRing::Create(std::string name, Vec2 position, GameObject* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->transform().SetPosition({position.x, position.y, 0});
    object->transform().SetLocalScale({TemplateScale, TemplateScale});
    object->AddComponent<engine::CircleCollider2D>()->SetRadius(TemplateRadius);
    return object->AddComponent<WallRing>();
}

// --- creation ---

void WallRing::OnCreate() {
    for (engine::MeshRenderer* mesh :
         gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        mesh->SetEnabled(false);
    }
    if (engine::CircleCollider2D* circle = Circle()) circle->SetIsTrigger(true);
    // The visual root must be set before this runs to have an effect. isCup_ then stays false, so
    // the cup tilt, own art and pull do nothing.
    if (_visualRoot) return;
    BuildFromTheme(PlimoVisualTheme::Current().get());
}

// Picks the first picture the theme can supply. Ring parts with at least one sprite win even over
// a complete cup; a cup needs both of its layers, and a ring sprite alone gives the plain ring. A
// null theme ends at the fallback circle.
void WallRing::BuildFromTheme(const PlimoVisualTheme* theme) {
    const engine::CircleCollider2D* circle = Circle();
    const float radius = circle ? circle->Radius() : engine::CircleCollider2D::kDefaultRadius;
    const bool hasParts = theme && std::any_of(theme->ringParts.begin(), theme->ringParts.end(),
                                               [](const PlimoVisualTheme::RingPart& p) {
                                                   return p.sprite != nullptr;
                                               });
    if (hasParts) {
        BuildRingParts(*theme, radius);
    } else if (theme && theme->ring && theme->ringFront) {
        BuildCup(*theme);
    } else if (theme && theme->ring) {
        BuildPlainRing(*theme, radius);
    } else {
        BuildFallbackCircle(radius);
    }
}

engine::SpriteRenderer* WallRing::AddPiece(const char* name, GameObject* parent,
                                           std::shared_ptr<engine::Sprite> sprite, int order) {
    GameObject* piece = GameObject::Create(name, parent);
    auto* renderer = piece->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetColor(Color::White());
    renderer->SetSortingOrder(order);
    return renderer;
}

// `a` is local units per design pixel: radius 0.85 gives 1.69 / 46 = 0.0367, so a part centred 10
// pixels out sits 0.367 from the middle. Later parts draw over earlier ones; indices 0 to 5 use
// orders 4 to 9 and stay below the creature's 10.
void WallRing::BuildRingParts(const PlimoVisualTheme& theme, float radius) {
    const float a = (radius * RingDiameterPerRadius + RingDiameterPad) / RingDesignPixels;
    for (size_t i = 0; i < theme.ringParts.size(); ++i) {
        const PlimoVisualTheme::RingPart& part = theme.ringParts[i];
        if (!part.sprite) continue;
        // Fade switches sprites back on by the "FigmaRing" name prefix, so a renamed piece would
        // stay off after the ring had been hidden.
        const std::string name = "FigmaRing_" + std::to_string(i);
        engine::SpriteRenderer* piece =
            AddPiece(name.c_str(), &gameObject(), part.sprite, RingOrder + static_cast<int>(i));
        const Vec2 size = part.sprite->Size();
        piece->transform().SetLocalPosition({a * part.center.x, a * part.center.y, 0});
        piece->transform().SetLocalScale(
            {size.x > 0 ? a * part.size.x / size.x : 1, size.y > 0 ? a * part.size.y / size.y : 1});
    }
}

// All layers hang from one root, so turning the root tilts them together and also turns Up(), the
// seat and the rims. Front and pull start disabled; SetSeated and ApplyPull decide when they show.
// The front takes the scale worked out from the cup's sprite, so both need the same frame to line
// up.
void WallRing::BuildCup(const PlimoVisualTheme& theme) {
    isCup_ = true;
    GameObject* root = GameObject::Create("Cup", &gameObject());
    _cupRoot = root;
    const float scale = ScaleToWidth(*theme.ring, CupPictureWidth);
    engine::SpriteRenderer* cup = AddPiece("FigmaRing", root, theme.ring, RingOrder);
    cup->transform().SetLocalScale({scale, scale});
    _cupSprite = cup;
    engine::SpriteRenderer* front = AddPiece("Cup front", root, theme.ringFront, FrontOrder);
    front->transform().SetLocalScale({scale, scale});
    front->SetEnabled(false);
    _cupFront = front;
    engine::SpriteRenderer* pull = AddPiece("Pudding pull", root, nullptr, FrontOrder);
    _pullScale = PullScale;
    pull->transform().SetLocalScale({_pullScale, _pullScale});
    pull->transform().SetLocalPosition({0, PullHeight, 0});
    pull->SetEnabled(false);
    _pull = pull;
}

// Both end points are world positions that PlaceArm writes each frame, so the rod does not follow
// the ring's transform by itself.
engine::LineRenderer* WallRing::AddRod(const char* name, float width, const Color& color,
                                       int order) {
    GameObject* object = GameObject::Create(name, &gameObject());
    auto* line = object->AddComponent<engine::LineRenderer>();
    line->SetUseWorldSpace(true);
    line->SetPositionCount(2);
    line->SetWidth(width);
    line->SetColor(color);
    line->SetRoundCaps(true);
    line->SetSortingOrder(order);
    return line;
}

void WallRing::BuildPlainRing(const PlimoVisualTheme& theme, float radius) {
    const float diameter = radius * RingDiameterPerRadius + RingDiameterPad;
    engine::SpriteRenderer* ring = AddPiece("FigmaRing", &gameObject(), theme.ring, RingOrder);
    const float scale = ScaleToWidth(*theme.ring, diameter);
    ring->transform().SetLocalScale({scale, scale});
    // Kept in local units, since the world scale may change later. For diameter 1.69 it is 1.69 *
    // 15 / 46 = 0.551, which PlaceArm turns into 1.07 at scale 1.95.
    _armRadius = diameter * ArmStartShare;
    _arm = AddRod("Rod", RodWidth, theme.ringArm, RodOrder);
    _shine = AddRod("Rod shine", ShineWidth, theme.ringArmShine, ShineOrder);
    // Without a bracket there is no screw either; PlaceArm skips the parts left null.
    if (!theme.ringBracket) return;
    _bracket = AddPiece("Bracket", &gameObject(), theme.ringBracket, BracketOrder);
    _screw = AddPiece("Screw", &gameObject(), DotSprite(), ScrewOrder);
    _screw->SetColor(theme.ringArm);
    _screwShine = AddPiece("Screw shine", &gameObject(), DotSprite(), ScrewShineOrder);
    _screwShine->SetColor(ScrewShineColor);
}

// The line uses local space, so it moves and scales with the ring. With radius 0.85 the 28 points
// lie 0.765 from the centre, and the loop flag joins the last to the first.
void WallRing::BuildFallbackCircle(float radius) {
    auto* line = gameObject().AddComponent<engine::LineRenderer>();
    line->SetUseWorldSpace(false);
    line->SetLoop(true);
    line->SetWidth(FallbackWidth);
    line->SetColor(FallbackColor);
    line->SetSortingOrder(RingOrder);
    std::vector<Vec2> points;
    points.reserve(FallbackPoints);
    const float r = FallbackRadiusShare * radius;
    for (int i = 0; i < FallbackPoints; ++i) {
        const float a = 2 * Mathf::PI * static_cast<float>(i) / FallbackPoints;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    line->SetPositions(points);
    _ringLineRenderer = line;
}

// Built on the first call and shared by all rings afterwards; callers tint it through the
// renderer's colour.
std::shared_ptr<engine::Sprite> WallRing::DotSprite() {
    static std::shared_ptr<engine::Sprite> dot = [] {
        auto texture = engine::Texture::Create(DotPixels, DotPixels, engine::FilterMode::Bilinear,
                                               engine::WrapMode::Clamp);
        const float center = DotPixels / 2.f;
        for (int y = 0; y < DotPixels; ++y) {
            for (int x = 0; x < DotPixels; ++x) {
                // Distance is taken from the pixel's middle, and alpha falls from 1 to 0 over the
                // last pixel of the radius. At x 63, y 32 the distance is 31.5, so alpha is about
                // 0.5; in the corners it is 0.
                const float d = std::hypot(x + 0.5f - center, y + 0.5f - center);
                texture->SetPixel(x, y, Color::White().WithAlpha(Mathf::Clamp01(center - d)));
            }
        }
        texture->Apply();
        return engine::Sprite::Create(texture, engine::Rect(0, 0, DotPixels, DotPixels),
                                      {0.5f, 0.5f}, DotPixels);
    }();
    return dot;
}

// --- geometry ---

engine::CircleCollider2D* WallRing::Circle() const {
    return gameObject().GetComponent<engine::CircleCollider2D>();
}

Vec2 WallRing::Center() const {
    return transform().Position().xy();
}

// Only a cup has a root that tilts. Other rings answer with world up, so their seat and rim points
// never turn.
Vec2 WallRing::Up() const {
    const GameObject* root = _cupRoot.Get();
    return root ? root->transform().Up() : Vec2::Up();
}

Vec2 WallRing::SeatPoint() const {
    return CupShape::SeatPoint(Center(), Up());
}

Vec2 WallRing::RimPoint(float side) const {
    return CupShape::RimPoint(Center(), Up(), side);
}

// The absolute value copes with a mirrored ring, and the floor keeps PlaceArm from dividing by
// zero.
float WallRing::WorldScale() const {
    return std::max(std::fabs(transform().LossyScale().x), MinWorldScale);
}

// --- state ---

float WallRing::TargetAlpha() const {
    // Hidden wins over used. A used cup disappears completely, while a used ring stays visible at
    // UsedAlpha.
    if (!shown_) return 0;
    if (used_) return isCup_ ? 0 : UsedAlpha;
    return 1;
}

bool WallRing::ShowsPull() const {
    const engine::SpriteRenderer* pull = _pull.Get();
    return pull && pull->Enabled();
}

// Hiding also forgets the used state, so the ring comes back fresh. Even with `instant` only the
// alpha jumps here; the renderers follow at the next Fade.
void WallRing::SetShown(bool shown, bool instant) {
    shown_ = shown;
    if (!shown) used_ = false;
    if (instant) _alpha = TargetAlpha();
}

void WallRing::SetUsed(bool used) {
    // A hidden ring cannot be marked used, so show it first.
    used_ = used && shown_;
}

void WallRing::SetSeated(bool seated) {
    seated_ = seated;
    // The old resting tilt is dropped, so after release the cup eases back upright unless a new
    // one is set.
    if (seated) restTilt_ = 0;
    if (engine::SpriteRenderer* front = _cupFront.Get()) {
        // This matters mainly at alpha 0, where ApplyPull returns before it reaches the front. At
        // any higher alpha ApplyPull sets the front again.
        front->SetEnabled(seated && _alpha > 0 && !_pullSprite && (!hasOwnArt_ || hasOwnFront_));
    }
    ApplyPull();
}

// An unseated cup snaps to the angle without easing. While seated, the angle is only stored, and
// PlaceCup moves towards it after release.
void WallRing::SetRestTilt(float degrees) {
    restTilt_ = degrees;
    if (!isCup_ || seated_) return;
    _tilt = degrees;
    if (GameObject* root = _cupRoot.Get()) root->transform().SetLocalRotation(_tilt);
}

void WallRing::SetOwnArt(std::shared_ptr<engine::Sprite> sprite, float width, float drop,
                         std::shared_ptr<engine::Sprite> front) {
    engine::SpriteRenderer* cup = _cupSprite.Get();
    if (!isCup_ || !cup || !sprite) return;
    engine::SpriteRenderer* frontLayer = _cupFront.Get();
    // The plain look is saved only once. Otherwise a second own picture would save the first one
    // as the plain cup, and ClearOwnArt would bring back the wrong sprite.
    if (!_plainRemembered) {
        _plainCup = cup->GetSprite();
        _plainScale = cup->transform().LocalScale();
        _plainPosition = cup->transform().LocalPosition();
        if (frontLayer) {
            _plainFront = frontLayer->GetSprite();
            _plainFrontScale = frontLayer->transform().LocalScale();
            _plainFrontPosition = frontLayer->transform().LocalPosition();
        }
        _plainRemembered = true;
    }
    // A width of 3.25 becomes 3.25 * 0.5128 = 1.667 local units, the same as the plain cup.
    const float scale = ScaleToWidth(*sprite, width * CupUnit);
    cup->SetSprite(std::move(sprite));
    cup->transform().SetLocalScale({scale, scale});
    cup->transform().SetLocalPosition({0, drop * CupUnit, _plainPosition.z});
    hasOwnFront_ = front && frontLayer;
    if (hasOwnFront_) {
        const float frontScale = ScaleToWidth(*front, width * CupUnit);
        frontLayer->SetSprite(std::move(front));
        frontLayer->transform().SetLocalScale({frontScale, frontScale});
        frontLayer->transform().SetLocalPosition({0, drop * CupUnit, _plainFrontPosition.z});
    } else if (frontLayer && _plainFront) {
        frontLayer->SetSprite(_plainFront);
        frontLayer->transform().SetLocalScale(_plainFrontScale);
        frontLayer->transform().SetLocalPosition(_plainFrontPosition);
    }
    hasOwnArt_ = true;
    if (engine::SpriteRenderer* pull = _pull.Get()) pull->SetSprite(nullptr);
    ApplyPull();
}

// Does nothing unless own art is worn. Both flags are cleared before ApplyPull, so a pull sprite
// that the art was suppressing can show again.
void WallRing::ClearOwnArt() {
    engine::SpriteRenderer* cup = _cupSprite.Get();
    if (!hasOwnArt_ || !cup) return;
    cup->SetSprite(_plainCup);
    cup->transform().SetLocalScale(_plainScale);
    cup->transform().SetLocalPosition(_plainPosition);
    if (engine::SpriteRenderer* front = _cupFront.Get(); front && _plainFront) {
        front->SetSprite(_plainFront);
        front->transform().SetLocalScale(_plainFrontScale);
        front->transform().SetLocalPosition(_plainFrontPosition);
    }
    hasOwnArt_ = false;
    hasOwnFront_ = false;
    ApplyPull();
}

// Null ends the pull and lets the cup and its front return.
void WallRing::SetPullSprite(std::shared_ptr<engine::Sprite> sprite) {
    _pullSprite = std::move(sprite);
    ApplyPull();
}

void WallRing::SetPullSpriteScale(float scale) {
    _pullSpriteScale = scale;
    ApplyPull();
}

// --- each frame ---

void WallRing::OnLateUpdate() {
    PlaceArm();
    PlaceCup();
    Fade();
    ApplyPull();
}

void WallRing::PlaceArm() {
    engine::LineRenderer* arm = _arm.Get();
    if (!arm) return;
    const Vec2 center = Center();
    // A ring exactly in the middle takes the right wall.
    const float side = center.x < 0 ? -1.f : 1.f;
    const Vec2 anchor{side * AnchorX, center.y};
    const float worldScale = WorldScale();
    const float armStart = _armRadius * worldScale;
    const Vec2 start = center + CupShape::Right(Up()) * (side * armStart);
    // No rod is drawn when the wall lies within the arm's starting distance. At x = -3 the anchor
    // is 2.49 away against 1.07, so it shows; at x = -5 the gap is 0.49 and the arm, shine,
    // bracket and screw are all off.
    const bool show = Vec2::Distance(anchor, center) > armStart;
    arm->SetEnabled(show);
    if (show) {
        arm->SetPosition(0, start);
        arm->SetPosition(1, anchor);
    }

    if (engine::LineRenderer* shine = _shine.Get()) {
        const Vec2 along = (anchor - start).Normalized();
        const Vec2 from = start + along * ShineInset + Vec2{0, ShineRise};
        const Vec2 to = anchor - along * ShineInset + Vec2{0, ShineRise};
        // After both insets a short arm may leave almost nothing, or ends that have crossed, so
        // the shine needs more than one rod width.
        const bool showShine = show && Vec2::Distance(from, to) > RodWidth;
        shine->SetEnabled(showShine);
        if (showShine) {
            shine->SetPosition(0, from);
            shine->SetPosition(1, to);
        }
    }

    const float depth = transform().Position().z;
    auto place = [&](engine::SpriteRenderer* part, float pixels, Vec2 at) {
        if (!part) return;
        part->SetEnabled(show);
        part->transform().SetPosition({at, depth});
        const std::shared_ptr<engine::Sprite>& sprite = part->GetSprite();
        // The wanted size is in world units, so the inherited scale is divided out. The 56 pixel
        // bracket is 0.593 wide in the world, which at scale 1.95 means 0.304 locally.
        const float s = (sprite ? ScaleToWidth(*sprite, pixels * FigmaUnit) : 1) / worldScale;
        part->transform().SetLocalScale({s, s});
    };
    place(_bracket.Get(), BracketPixels, anchor - Vec2{0, BracketDrop});
    place(_screw.Get(), ScrewPixels, anchor);
    place(_screwShine.Get(), ScrewShinePixels, anchor);
}

void WallRing::PlaceCup() {
    GameObject* root = _cupRoot.Get();
    if (!isCup_ || !root) return;
    // Only the aim is clamped to MaxTilt; a resting tilt is used as given. The fast speed applies
    // only towards a nonzero aim, and returning to zero is slow even while seated.
    const float target = seated_ ? Mathf::Clamp(aimTilt_, -MaxTilt, MaxTilt) : restTilt_;
    const float speed = seated_ && target != 0 ? SeatedTiltSpeed : RestTiltSpeed;
    _tilt = Mathf::MoveTowards(_tilt, target, speed * engine::Time::Delta());
    root->transform().SetLocalRotation(_tilt);
}

// Records the colours at full strength, so it must run before Fade first changes them. It runs
// once, so a renderer added later is not in the list and keeps its own alpha.
void WallRing::CaptureFade() {
    _fadeCaptured = true;
    for (engine::SpriteRenderer* sprite :
         gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        _fadeTargets.push_back({sprite, nullptr, sprite->GetColor()});
    }
    for (engine::LineRenderer* line :
         gameObject().GetComponentsInChildren<engine::LineRenderer>(true)) {
        _fadeTargets.push_back({nullptr, line, line->StartColor()});
    }
}

void WallRing::Fade() {
    _alpha = Mathf::MoveTowards(_alpha, TargetAlpha(), FadeSpeed * engine::Time::Delta());
    // A ring that has never faded needs no work. Once captured, the loop also runs at full alpha,
    // which restores the original colours and overwrites colours set on these renderers elsewhere.
    if (_alpha >= 1 && !_fadeCaptured) return;
    if (!_fadeCaptured) CaptureFade();
    // Parts destroyed since the capture (a lid taken off, a melt timer run out) drop out.
    std::erase_if(_fadeTargets,
                  [](const FadeEntry& entry) { return !entry.sprite && !entry.line; });
    const bool visible = _alpha > 0;
    for (const FadeEntry& entry : _fadeTargets) {
        // Multiplying keeps parts that were already translucent in proportion: 0.5 on a used ring
        // becomes 0.5 * 0.38 = 0.19.
        const Color color = entry.color.WithAlpha(entry.color.a * _alpha);
        if (engine::SpriteRenderer* sprite = entry.sprite.Get()) {
            sprite->SetColor(color);
            if (!visible) {
                sprite->SetEnabled(false);
            } else if (sprite->gameObject().Name().starts_with("FigmaRing")) {
                sprite->SetEnabled(true);
            }
        } else if (engine::LineRenderer* line = entry.line.Get()) {
            line->SetColor(color);
            if (!visible) {
                line->SetEnabled(false);
            } else if (line == _ringLineRenderer.Get()) {
                line->SetEnabled(true);
            }
        }
    }
}

// The pull picture replaces the cup and its front, and only on a seated, visible cup without own
// art. The front otherwise needs a seated creature and, when own art is worn, a front belonging to
// that art.
void WallRing::ApplyPull() {
    const bool showPull = _pullSprite && seated_ && _alpha > 0 && !hasOwnArt_;
    if (engine::SpriteRenderer* pull = _pull.Get()) {
        pull->SetEnabled(showPull);
        if (showPull) {
            pull->SetSprite(_pullSprite);
            const float s = _pullScale * _pullSpriteScale;
            pull->transform().SetLocalScale({s, s});
        }
    }
    // At alpha 0 Fade has switched the cup off, and going on would enable it again.
    if (_alpha <= 0) return;
    if (engine::SpriteRenderer* cup = _cupSprite.Get()) cup->SetEnabled(!showPull);
    if (engine::SpriteRenderer* front = _cupFront.Get()) {
        front->SetEnabled(!showPull && seated_ && (!hasOwnArt_ || hasOwnFront_));
    }
}

// Zero until the first fade. Entries whose renderer has been destroyed are left out, since they
// stay in the list until the next Fade removes them.
int WallRing::FadeTargetCount() const {
    return static_cast<int>(std::count_if(_fadeTargets.begin(), _fadeTargets.end(),
                                          [](const FadeEntry& e) { return e.sprite || e.line; }));
}

}  // namespace plimo
