/*
 * Slows a tip inside an elliptical pool and plays a sound as it enters, while the art sways and
 * bobs. Affect does the slowing and keeps the inside flag, which OnDisable clears along with the
 * FlightFields entry.
 */
#include "course/SyrupPool.h"

#include <cmath>

#include "course/DessertArt.h"
#include "course/FlightFields.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "services/PlimoAudio.h"
#include "services/Sfx.h"

namespace plimo {
namespace {

using engine::Vec2;

constexpr float ReachX = SyrupPool::HalfWidth + SyrupPool::Margin;
constexpr float ReachY = SyrupPool::HalfHeight + SyrupPool::Margin;
constexpr float SwayRate = 0.9f;
constexpr float SwayDegrees = 1.5f;
constexpr float BobRate = 1.6f;
constexpr float BobSize = 0.02f;
constexpr float EnterVolume = 0.5f;
constexpr float EnterJitter = 0.05f;
constexpr float EnterPitch = 0.7f;

}  // namespace

bool SyrupPool::Inside(Vec2 d) {
    const float x = d.x / ReachX;
    const float y = d.y / ReachY;
    // An ellipse with half axes 2.4 and 1.05, its rim outside: (2, 1) gives about 0.69 + 0.91 =
    // 1.6, so it misses.
    return x * x + y * y < 1;
}

void SyrupPool::Configure() {
    engine::SpriteRenderer* art =
        DessertArt::Draw(transform(), "Chocolate syrup", "chocolate_syrup", ArtWidth, ArtOrder);
    art->transform().SetLocalPosition({0, ArtDrop, 0});
    _art = &art->gameObject();
}

void SyrupPool::OnEnable() {
    FlightFields::Add(this, this);
}

void SyrupPool::OnDisable() {
    FlightFields::Remove(this);
    plimoInside_ = false;
}

bool SyrupPool::Affect(Vec2 /*from*/, Vec2& position, Vec2& velocity, float step) {
    if (!Inside(position - transform().Position().xy())) {
        plimoInside_ = false;
        return false;
    }
    // The flag still holds the previous step's answer here, so the sound plays once per entry.
    if (!plimoInside_) PlimoAudio::Play(Sfx::Land, EnterVolume, EnterJitter, 0, EnterPitch);
    plimoInside_ = true;
    // The exponential makes the slowing independent of step size: one step of 0.02 or two of 0.01
    // both keep about 90% of the velocity.
    velocity *= std::exp(-Drag * step);
    return false;
}

void SyrupPool::OnUpdate() {
    engine::GameObject* art = _art.Get();
    if (!art) return;
    const float t = engine::Time::Now();
    art->transform().SetLocalRotation(std::sin(t * SwayRate) * SwayDegrees);
    art->transform().SetLocalPosition({0, std::sin(t * BobRate) * BobSize + ArtDrop, 0});
}

}  // namespace plimo
