/*
 * Swings a lid open and shut over a ring's mouth and bounces falling tips off it. The clock's
 * place in the cycle picks a target angle, the lid turns toward it, and the angle reached sets the
 * ring's mouth-closed flag. Affect reads that same flag back through Shut. Attaching registers the
 * cup as a flight field; detaching removes it, reopens the mouth and destroys the lid.
 */
#include "course/LidCup.h"

#include <algorithm>
#include <cmath>

#include "course/DessertArt.h"
#include "course/FlightFields.h"
#include "course/ObstacleContact.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "run/WallRing.h"
#include "services/PlimoAudio.h"
#include "services/Sfx.h"

namespace plimo {
namespace {

using engine::Mathf;
using engine::Vec2;

constexpr float MinScale = 0.01f;
constexpr float HalfLid = LidCup::LidWidth / 2;
constexpr Vec2 HingeOffset{0.1f, 0};
constexpr float LidRise = 0.08f;
constexpr float AboveLine = 0.02f;
constexpr float KeepSideways = 0.8f;
constexpr float Rebound = 0.5f;
constexpr float BounceVolume = 0.8f;
constexpr float BounceJitter = 0.08f;
constexpr float BouncePitch = 1.4f;

}  // namespace

bool LidCup::Shut() const {
    const WallRing* ring = Ring();
    return ring && ring->MouthClosed();
}

void LidCup::OnAttach() {
    WallRing* ring = Ring();
    _lid = DessertArt::Draw(ring->transform(), "Plimo lid", "plimo_lid", 1, LidOrder);
    // A random start, so that several lids do not all move in step.
    _clock = engine::Random::Range(0.f, CycleSeconds);
    FlightFields::Add(this, this);
}

void LidCup::OnDetach() {
    FlightFields::Remove(this);
    // Without this, a ring detached while shut would keep its mouth closed.
    if (WallRing* ring = Ring()) ring->SetMouthClosed(false);
    if (engine::SpriteRenderer* lid = _lid.Get()) engine::Objects::Destroy(&lid->gameObject());
}

void LidCup::OnLateUpdate() {
    Advance(engine::Time::Delta(), ObstacleContact::RunIsActive());
}

void LidCup::Advance(float dt, bool live) {
    engine::SpriteRenderer* lid = _lid.Get();
    WallRing* ring = Ring();
    if (!lid || !ring || Detached()) return;
    if (ring->Seated()) {
        Detach();
        return;
    }
    // Outside a live run only the clock stops; the lid still finishes its turn and follows the
    // ring.
    if (live) _clock += dt;
    const float p = Mathf::Clamp(Mathf::Repeat(_clock, CycleSeconds), 0.f, CycleSeconds);
    // With a cycle of 3 s, a clock of 4 s falls at 1 s, open, and one of 5 s at 2 s, shut.
    const float target = p < OpenSeconds ? OpenAngle : 0;
    _angle = Mathf::MoveTowards(_angle, target, TurnSpeed * dt);
    // Goes by the angle reached, not the target: from 72 degrees at 300 a second, the mouth stays
    // open for about 0.21 s after closing starts.
    ring->SetMouthClosed(_angle < ShutBelow);

    const float s = std::max(MinScale, std::fabs(ring->transform().LossyScale().x));
    DessertArt::Fit(*lid, "plimo_lid", LidWidth / s);
    // Hinged at the right rim, the lid's free end swings up and out of the mouth as it opens
    // (turning the other way it would swing down through the cup).
    const float a = _angle * Mathf::Deg2Rad;
    const Vec2 arm{-std::cos(a), std::sin(a)};
    const Vec2 at = ring->RimPoint(1) + HingeOffset + arm * HalfLid + Vec2{0, LidRise};
    lid->transform().SetPosition({at.x, at.y, ring->transform().Position().z});
    lid->transform().SetRotation(-_angle);
    lid->SetColor(engine::Color::White().WithAlpha(ring->Alpha()));
}

bool LidCup::Affect(Vec2 from, Vec2& position, Vec2& velocity, float /*step*/) {
    const WallRing* ring = Ring();
    // Shut is true only when there is a ring, so the ring can be used after it without a null
    // test.
    if (!Shut() || !ring->Shown() || velocity.y >= 0) return false;
    const Vec2 cup = ring->transform().Position().xy();
    const float line = cup.y + LidLine;
    // Only a step that crosses the line from above, within the lid's half width, counts as a hit.
    if (from.y < line || position.y >= line || std::fabs(position.x - cup.x) > LidHalfWidth) {
        return false;
    }
    position.y = line + AboveLine;
    velocity.x *= KeepSideways;
    // A fall at -20 leaves at 10; one at -8 would leave at 4 and is raised to 6.
    velocity.y = std::max(MinBounceUp, -Rebound * velocity.y);
    PlimoAudio::Play(Sfx::RopeBounce, BounceVolume, BounceJitter, 0, BouncePitch);
    return true;
}

}  // namespace plimo
