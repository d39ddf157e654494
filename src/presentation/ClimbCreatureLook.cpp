/*
 * Draws the climbing creature by reading the rope and the health each frame and writing the result
 * to sprites, colours and transforms. SetUp finds the scene objects and loads the frame sets;
 * after that Update squashes the body, picks the character's frame, hands frames to the cup and
 * finally applies death. That order matters: the landing time noted while squashing selects the
 * landing frames, and the cup step overrides the character's visibility and the speed lines set
 * just before it. One spring collects the kicks from launch, landing, bounce and hurt, so they
 * blend into a single wobble.
 */
#include "presentation/ClimbCreatureLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "course/PlimoVisualTheme.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "run/PlayerHealth.h"
#include "run/RopeGun.h"
#include "run/WallRing.h"

namespace plimo {
namespace {

using engine::Mathf;
using engine::Vec2;
using engine::Vec3;

constexpr int FrameCount = 16;
// The pull set is split in two: frames 1 to 12 follow the power, and the remaining HeldFrames, 13
// to 16, loop at full power. The two counts must add up to FrameCount.
constexpr int PullSteps = 12;
constexpr int HeldFrames = 4;
// At 32 frames per second the 16 frames fill CupLandingSeconds, 0.5 s, exactly.
constexpr float CupFramesPerSecond = 32;
constexpr float DizzyWidth = 0.6f;
constexpr Vec3 DizzyOffset{-0.5f, 1.05f, 0};
constexpr float SpeedScaleShare = 0.5f;
constexpr float SpeedBehindShare = 0.6f;
constexpr float SpeedArtAngle = 37;

engine::Vec2 ThemeCharacterSize() {
    auto theme = PlimoVisualTheme::Current();
    return theme ? theme->characterSize : PlimoVisualTheme::DefaultCharacterSize;
}

// The new object gets no parent, so it does not follow the body: its pose is written in world
// space each time it is shown, and Destroy has to remove it separately.
engine::SpriteRenderer* MakeSprite(const char* name, std::shared_ptr<engine::Sprite> sprite,
                                   int order, engine::Color color = engine::Color::White()) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    renderer->SetColor(color);
    return renderer;
}

// The run's frame sets, one folder each under the climb's art.
constexpr const char* FramesRoot = "PlimoLeap/Climb/";
// Holds each kind that SetUp loads. A kind added there must be added here too, or LetGoOfRunFrames
// leaves its pictures cached.
constexpr std::array<const char*, 4> RunFrameKinds{"Pull", "Landing", "PuddingPull", "CupLanding"};

// A missing sprite counts as width 0, so callers that divide by the width must guard against it.
float Width(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite ? sprite->Size().x : 0;
}

}  // namespace

int ClimbCreatureLook::PullFrameAt(float power, float heldFullFor) {
    if (!(power > 0)) return 1;
    if (power >= 1) {
        const int held =
            static_cast<int>(std::floor(std::max(0.f, heldFullFor) / PullHoldFrameSeconds));
        return PullSteps + 1 + held % HeldFrames;
    }
    return std::min(static_cast<int>(std::floor(PullSteps * power)) + 1, PullSteps);
}

// Spreads all 16 frames over the power with no held loop: 0.5 gives frame 9, and full power would
// give 17 without the cap.
int ClimbCreatureLook::PuddingPullFrameAt(float power) {
    if (!(power > 0)) return 1;
    return std::min(static_cast<int>(std::floor(FrameCount * power)) + 1, FrameCount);
}

// Outside the landing time, NaN included, the answer is 0, which lets the idle picture return. For
// example 0.1 s gives floor(5.33) + 1 = frame 6.
int ClimbCreatureLook::LandingFrameAt(float t) {
    if (!(t >= 0 && t < LandingSeconds)) return 0;
    return std::min(static_cast<int>(std::floor(t / LandingSeconds * FrameCount)) + 1, FrameCount);
}

int ClimbCreatureLook::CupLandingFrameAt(float t) {
    if (!(t >= 0 && t < CupLandingSeconds)) return 0;
    return std::min(static_cast<int>(std::floor(CupFramesPerSecond * t)) + 1, FrameCount);
}

std::optional<std::string> ClimbCreatureLook::PullFolder(std::string_view plimoId) {
    return PlimoIdle::FolderOf(plimoId);
}

// Builds paths such as Landing/<folder>/landing_01 under FramesRoot. One missing picture rejects
// the whole set, so callers need no check per frame. With a smaller count the later entries stay
// null, and only the first count frames may be shown.
std::optional<ClimbCreatureLook::Frames> ClimbCreatureLook::LoadSet(std::string_view kind,
                                                                    std::string_view prefix,
                                                                    const std::string& folder,
                                                                    int count) {
    Frames frames;
    for (int i = 0; i < std::min(count, FrameCount); ++i) {
        char number[12];
        std::snprintf(number, sizeof number, "%02d", i + 1);
        const std::string path = std::string(FramesRoot) + std::string(kind) + "/" + folder + "/" +
                                 std::string(prefix) + "_" + number;
        frames[static_cast<size_t>(i)] = engine::Resources::Load<engine::Sprite>(path);
        if (!frames[static_cast<size_t>(i)]) return std::nullopt;
    }
    return frames;
}

// The fallback is for the whole set: a theme folder lacking one picture is passed over entirely,
// so themed and plain frames, which are drawn at different scales, never mix.
std::optional<ClimbCreatureLook::Frames> ClimbCreatureLook::LoadThemedSet(std::string_view kind,
                                                                          std::string_view prefix,
                                                                          const std::string& folder,
                                                                          std::string_view theme,
                                                                          bool* themed) {
    if (themed) *themed = false;
    if (!theme.empty()) {
        if (auto set = LoadSet(kind, prefix, folder + "/" + std::string(theme))) {
            if (themed) *themed = true;
            return set;
        }
    }
    return LoadSet(kind, prefix, folder);
}

// Starts pink and returns to white along the square of u, so the tint lingers early on: at u =
// 0.5, m is 0.25 and green is 0.5875, still near its starting 0.45.
engine::Color ClimbCreatureLook::HurtColor(float u) {
    if (!(u < 1)) return engine::Color::White();
    const float m = std::min(u * u, 1.f);
    return {1, 0.45f + 0.55f * m, 0.5f + 0.5f * m, 1};
}

// The swing shrinks linearly with u: at most 0.09 units at the start and 0.045 halfway.
float ClimbCreatureLook::ShakeOffset(float u, float time) {
    if (!(u < 1)) return 0;
    return (1 - u) * std::sin(70 * time) * ShakeAmplitude;
}

void ClimbCreatureLook::SetUp(std::string_view plimoId, std::string_view themeKey) {
    FindBody();
    FindCharacter();
    if (std::optional<std::string> folder = PullFolder(plimoId)) {
        // The switch is remembered as it was at loading. FrameAnimation checks this copy as well,
        // so turning PullStretch on later cannot reach the null frames of a set loaded with one
        // picture.
        pullSetWhole_ = PullStretch;
        pullFrames_ = LoadSet("Pull", "pull", *folder, pullSetWhole_ ? FrameCount : 1);
        landingFrames_ = LoadSet("Landing", "landing", *folder);
        bool themed = false;
        puddingPullFrames_ = LoadThemedSet("PuddingPull", "pull", *folder, themeKey, &themed);
        // Themed frames need their own draw scale, so the flag is read right after each load; the
        // next call overwrites it.
        puddingPullScale_ = themed ? MapFrameScale : 1;
        cupLandingFrames_ = LoadThemedSet("CupLanding", "landing", *folder, themeKey, &themed);
        cupLandingDrawScale_ = themed ? MapFrameScale : CupLandingScale;
    }
    idle_ = PlimoIdle::For(plimoId);
    characterSize_ = ThemeCharacterSize();
    if (auto theme = PlimoVisualTheme::Current(); theme && theme->playerCharacter) {
        if (engine::SpriteRenderer* character = Character()) {
            character->SetSprite(theme->playerCharacter);
            // Width and height are scaled separately, so the theme's picture fills the character
            // size exactly, even if its proportions differ. With pull frames loaded,
            // FrameAnimation replaces both sprite and scale on the next update.
            const Vec2 size = theme->playerCharacter->Size();
            if (size.x > 0 && size.y > 0) {
                character->transform().SetLocalScale(
                    {characterSize_.x / size.x, characterSize_.y / size.y});
            }
        }
    }
    if (auto lines = engine::Resources::Load<engine::Sprite>(SpeedLinesPath)) {
        speedLines_ = MakeSprite("Plimo speed lines", lines, SpeedLinesOrder, {1, 1, 1, 0});
    }
}

// Clears the cache only; a look that still holds frames keeps them through its own shared
// pointers.
void ClimbCreatureLook::LetGoOfRunFrames() {
    for (const char* kind : RunFrameKinds) {
        engine::Resources::ForgetFolder(std::string(FramesRoot) + kind + "/");
    }
}

void ClimbCreatureLook::Destroy() {
    for (engine::SpriteRenderer* renderer : {Dizzy(), SpeedLines()}) {
        if (renderer) engine::Objects::Destroy(&renderer->gameObject());
    }
    // The ring belongs to the scene, so it is not destroyed, only given back its neutral pull
    // sprite and scale.
    if (WallRing* cup = pullCup_.Get()) {
        cup->SetPullSprite(nullptr);
        cup->SetPullSpriteScale(1);
    }
}

void ClimbCreatureLook::SetSurprisedFace(engine::SpriteRenderer* face) {
    surprise_ = face;
}

engine::Transform* ClimbCreatureLook::Body() const {
    engine::GameObject* body = body_.Get();
    return body ? &body->transform() : nullptr;
}

engine::SpriteRenderer* ClimbCreatureLook::Character() const {
    return character_.Get();
}
engine::SpriteRenderer* ClimbCreatureLook::Dizzy() const {
    return dizzy_.Get();
}
engine::SpriteRenderer* ClimbCreatureLook::SpeedLines() const {
    return speedLines_.Get();
}
RopeGun* ClimbCreatureLook::Rope() const {
    return rope_.Get();
}

// Update calls this every frame, so a body that is not in the scene yet is picked up once it
// appears. Success needs both body and rope; the health is optional, and its users test for it.
bool ClimbCreatureLook::FindBody() {
    if (body_ && rope_) return true;
    engine::GameObject* body = engine::GameObject::Find(BodyPath);
    if (!body) return false;
    // The rest pose is taken only from a body not seen before. Taking it again from the same body
    // would record a squashed scale and a shaken position as the resting ones.
    if (body != body_.Get()) TakeBody(body->transform());
    rope_ = body->GetComponentInParent<RopeGun>(true);
    if (!health_) health_ = body->GetComponentInParent<PlayerHealth>(true);
    return rope_ && body_;
}

void ClimbCreatureLook::TakeBody(engine::Transform& body) {
    body_ = &body.gameObject();
    bodyLocal_ = body.LocalPosition();
    // The scene builds the body at the creature's shown scale already.
    bodyScale_ = body.LocalScale();
    body.SetLocalScale(bodyScale_);
    // Without this the first step would measure the distance from the old body's place and could
    // flash the speed lines.
    haveLastBody_ = false;
}

bool ClimbCreatureLook::FindCharacter() {
    if (character_) return true;
    engine::GameObject* character = engine::GameObject::Find(CharacterPath);
    if (!character) return false;
    character_ = character->GetComponent<engine::SpriteRenderer>();
    characterSize_ = ThemeCharacterSize();
    return static_cast<bool>(character_);
}

// CupFrames must follow Squash, which sets landedAt_ and the character's tint. AtDeath comes last
// because the steps before it may show the dizzy face again.
void ClimbCreatureLook::Update(float now, float dt) {
    if (!FindBody()) return;
    Squash(now, dt);
    CupFrames(now);
    AtDeath();
}

void ClimbCreatureLook::Squash(float now, float dt) {
    RopeGun& rope = *rope_;
    engine::Transform& body = *Body();
    const bool flying = rope.IsBodyFlying();
    flightStretch_ = Mathf::MoveTowards(flightStretch_, flying ? 1.f : 0.f, StretchRate * dt);
    // wasJumping_ still holds the previous frame's value here, so this fires once, on the first
    // seated frame after a flight. A body that was flying back on its return does not count as
    // landing.
    if (rope.IsSeated() && wasJumping_) {
        landedAt_ = now;
        spring_.Kick(LandKick);
    }
    if (flying && !wasFlying_) spring_.Kick(LaunchKick);
    // Compares for any change of the counter, so several bounces within one frame give a single
    // kick.
    if (rope.WallBounces() != wallBounces_) {
        wallBounces_ = rope.WallBounces();
        spring_.Kick(BounceKick);
    }
    // Must run before the comparison below, since it is what moves hurtAt_; each new hurt then
    // kicks the spring once.
    const Vec3 shake = HurtShake(now);
    if (hurtAt_ != lastHurtAt_) {
        lastHurtAt_ = hurtAt_;
        spring_.Kick(LandKick);
    }
    wasJumping_ = flying && !rope.IsReturning();
    wasFlying_ = flying;
    spring_.Step(dt);
    FrameAnimation(now);

    // Stretch and wobble multiply, and the wobble acts oppositely on the two axes. In full flight
    // with a wobble of 0.1, x is 0.88 * 1.1 = 0.968 and y is 1.14 * 0.9 = 1.026 of the resting
    // scale.
    const float s = Mathf::Clamp01(flightStretch_);
    const float wobble = spring_.Value();
    body.SetLocalScale({(1 + (FlightSquashX - 1) * s) * (1 + wobble) * bodyScale_.x,
                        (1 + (FlightStretchY - 1) * s) * (1 - wobble) * bodyScale_.y});
    // Adds the shake to the stored rest position rather than the current one, so offsets never
    // build up.
    body.SetLocalPosition(bodyLocal_ + shake);
    SpeedLinesStep(dt, flying);
}

Vec3 ClimbCreatureLook::HurtShake(float now) {
    PlayerHealth* health = health_.Get();
    if (health) {
        const float hp = health->Current();
        // A negative hurtHp_ means no reading yet, so the first one is never taken for a hurt.
        // Healing only updates the stored value, and a fatal hit starts no flash.
        if (hurtHp_ >= 0 && hp < hurtHp_ && !health->IsDead()) hurtAt_ = now;
        hurtHp_ = hp;
    }
    const float u = (now - hurtAt_) / HurtSeconds;
    if (engine::SpriteRenderer* character = Character()) {
        engine::Color color = HurtColor(u);
        // Keeps the current alpha, because CupFrames uses it to hide the character.
        color.a = character->GetColor().a;
        character->SetColor(color);
    }
    // The face is made at the first hurt and kept, inactive, for later ones.
    if (u < 1 && !dizzy_) {
        if (auto face = engine::Resources::Load<engine::Sprite>(DizzyPath)) {
            dizzy_ = MakeSprite("Plimo hurt", face, DizzyOrder);
            dizzy_->gameObject().SetActive(false);
        }
    }
    if (engine::SpriteRenderer* dizzy = Dizzy()) {
        const bool show = u < 1;
        if (dizzy->gameObject().ActiveSelf() != show) dizzy->gameObject().SetActive(show);
        if (show) {
            const float width = std::max(dizzy->GetSprite()->Size().x, 1e-4f);
            // Grows from nothing to full size in the first sixth of the hurt time, then pulses by
            // 5 percent. Dividing by the sprite's width makes the face DizzyWidth units wide
            // whatever the picture's size.
            const float scale =
                std::min(6 * u, 1.f) * (1 + 0.05f * std::sin(18 * now)) * DizzyWidth / width;
            dizzy->transform().SetLocalScale({scale, scale});
            dizzy->transform().SetPosition(Body()->Position() + DizzyOffset);
            dizzy->transform().SetRotation(std::sin(12 * now) * 12);
        }
    }
    return {ShakeOffset(u, now), 0, 0};
}

void ClimbCreatureLook::FrameAnimation(float now) {
    if (!pullFrames_) return;
    if (!FindCharacter()) return;
    RopeGun& rope = *rope_;
    engine::SpriteRenderer& character = *character_;
    if (PullStretch && pullSetWhole_ && rope.IsAiming() && rope.AimPower() > 0) {
        if (rope.AimPower() >= 1) {
            // Notes when full power was reached, with -1 for not held. Dropping below full clears
            // it, so the held loop starts again at frame 13.
            if (fullPullSince_ < 0) fullPullSince_ = now;
        } else {
            fullPullSince_ = -1;
        }
        pullFrame_ = PullFrameAt(rope.AimPower(), fullPullSince_ < 0 ? 0 : now - fullPullSince_);
    } else {
        pullFrame_ = 0;
        fullPullSince_ = -1;
        landingFrame_ = landingFrames_ && rope.IsSeated() ? LandingFrameAt(now - landedAt_) : 0;
    }
    // The landing frame is computed only in the branch without a pull, so a leftover one is
    // cleared when a pull interrupts the landing.
    if (pullFrame_ > 0) landingFrame_ = 0;

    SpritePtr sprite;
    bool idleSprite = false;
    // Pull comes before landing, landing before idle. Frame numbers start at 1, hence the index
    // minus one.
    if (pullFrame_ > 0) {
        sprite = (*pullFrames_)[static_cast<size_t>(pullFrame_ - 1)];
    } else if (landingFrame_ > 0) {
        sprite = (*landingFrames_)[static_cast<size_t>(landingFrame_ - 1)];
    } else if (idle_) {
        sprite = rope.IsBodyFlying() ? idle_->Rest() : idle_->Now();
        idleSprite = true;
    } else {
        sprite = pullFrames_->front();
    }
    character.SetSprite(sprite);

    if (pullFrame_ > 0) {
        const Vec2 aim = rope.AimDirection();
        const bool flip = aim.x < 0;
        character.SetFlipX(flip);
        const float angle = std::atan2(aim.y, aim.x) * Mathf::Rad2Deg;
        // The pull pictures sit unrotated at an aim of 45 degrees, or 135 when mirrored. Aiming
        // straight up gives 90 - 45 = 45 degrees of turn; aiming up and left at 135 gives none.
        character.transform().SetLocalRotation(angle - (flip ? 135.f : 45.f));
    } else {
        character.SetFlipX(false);
        character.transform().SetLocalRotation(0);
    }

    // Pull and landing frames all take their scale from the first pull frame, so the creature
    // keeps its size between them. With a frame 2 units wide and a character 0.9 wide, the scale
    // is 0.9 / (2 * 0.619) = 0.727. Idle pictures use the rest picture's own width share.
    float width = 0;
    if (idleSprite) {
        width = idle_->restWidth * Width(idle_->Rest());
    } else {
        width = Width(pullFrames_->front()) * RestWidth;
    }
    if (width > 0) {
        const float scale = characterSize_.x / width;
        character.transform().SetLocalScale({scale, scale});
    }
}

void ClimbCreatureLook::CupFrames(float now) {
    RopeGun& rope = *rope_;
    engine::SpriteRenderer* character = Character();
    if (!character) return;
    WallRing* cup = rope.IsSeated() ? rope.LastSeat() : nullptr;
    // Rings with their own art are treated as no cup, so the character itself stays visible on
    // them.
    if (cup && cup->HasOwnArt()) cup = nullptr;
    const bool isCup = cup && cup->IsCup();

    SpritePtr frame;
    if (puddingPullFrames_ && isCup && rope.IsAiming() && rope.AimPower() > 0) {
        puddingPullFrame_ = PuddingPullFrameAt(rope.AimPower());
        cupLandingFrame_ = 0;
        frame = (*puddingPullFrames_)[static_cast<size_t>(puddingPullFrame_ - 1)];
    } else {
        puddingPullFrame_ = 0;
        cupLandingFrame_ = cupLandingFrames_ && isCup ? CupLandingFrameAt(now - landedAt_) : 0;
        if (cupLandingFrame_ > 0) {
            frame = (*cupLandingFrames_)[static_cast<size_t>(cupLandingFrame_ - 1)];
        }
    }

    WallRing* previous = pullCup_.Get();
    // Resets the ring just left, which would otherwise keep showing the creature's last frame.
    if (previous && previous != cup) {
        previous->SetPullSprite(nullptr);
        previous->SetPullSpriteScale(1);
    }
    pullCup_ = cup;
    if (cup) {
        cup->SetPullSpriteScale(cupLandingFrame_ <= 0 ? puddingPullScale_ : cupLandingDrawScale_);
        // A null frame is passed on too, which ends the cup's picture once the pull or landing is
        // over.
        cup->SetPullSprite(frame);
    }

    engine::Color color = character->GetColor();
    const bool dead = health_ && health_->IsDead();
    // While the cup's frame stands in for the creature, the character is hidden through its alpha,
    // or it would be drawn twice. The next update without a frame restores the alpha, except at
    // death.
    if (frame) {
        color.a = 0;
        character->SetColor(color);
        if (engine::SpriteRenderer* face = surprise_.Get()) face->gameObject().SetActive(false);
        ClearSpeedLines();
    } else if (color.a < 1 && !dead) {
        color.a = 1;
        character->SetColor(color);
    }
}

void ClimbCreatureLook::SpeedLinesStep(float dt, bool flying) {
    engine::SpriteRenderer* lines = SpeedLines();
    if (!lines) return;
    const Vec3 position = Body()->Position();
    // The first step after a new body has no earlier position, so it counts as no movement.
    const Vec2 moved = haveLastBody_ ? Vec2(position - lastBody_) : Vec2{};
    lastBody_ = position;
    haveLastBody_ = true;
    const bool on = flying && moved.Magnitude() > SpeedMinStep && dt > 0;
    const float target = on ? SpeedAlpha : 0.f;
    speedAlpha_ = Mathf::MoveTowards(speedAlpha_, target, SpeedFadeRate * dt);
    lines->SetColor({1, 1, 1, speedAlpha_});
    // When the flight ends, the lines stay at their last pose while fading, which takes 0.9 / 6 =
    // 0.15 s from full.
    if (!on) return;
    const Vec2 n = moved.Normalized();
    const float reach = characterSize_.x * PlimoScale;
    const float width = std::max(Width(lines->GetSprite()), 1e-4f);
    // With a character 0.9 wide the reach is 0.9 * 2.2 = 1.98, so the lines are 0.99 units wide
    // and centred about 1.19 units behind the body.
    const float scale = reach * SpeedScaleShare / width;
    lines->transform().SetLocalScale({scale, scale});
    // The picture fits a movement at 37 degrees unrotated, so that angle is taken off: straight up
    // turns it by 53.
    lines->transform().SetRotation(std::atan2(n.y, n.x) * Mathf::Rad2Deg - SpeedArtAngle);
    lines->transform().SetPosition(position - Vec3(n * (reach * SpeedBehindShare)));
}

void ClimbCreatureLook::ClearSpeedLines() {
    // The stored alpha is cleared along with the colour, or the next step would fade from the old
    // value.
    speedAlpha_ = 0;
    if (engine::SpriteRenderer* lines = SpeedLines()) lines->SetColor({1, 1, 1, 0});
}

// Repeats every frame while dead, since HurtShake can switch the dizzy face back on during the
// hurt time. The character's renderer is disabled here, and nothing in this class enables it
// again.
void ClimbCreatureLook::AtDeath() {
    if (!health_ || !health_->IsDead()) return;
    if (engine::SpriteRenderer* dizzy = Dizzy()) dizzy->gameObject().SetActive(false);
    if (engine::SpriteRenderer* face = surprise_.Get()) face->gameObject().SetActive(false);
    ClearSpeedLines();
    if (engine::SpriteRenderer* character = Character()) character->SetEnabled(false);
}

}  // namespace plimo
