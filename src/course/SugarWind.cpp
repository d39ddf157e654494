/*
 * Pushes a tip sideways while it is inside a horizontal band, and drifts the gust sprites that
 * show the wind. Configure stores the sign shared by the push and the drift and builds the
 * sprites, while enabling and disabling add and remove the component in FlightFields.
 */
#include "course/SugarWind.h"

#include <cmath>
#include <string>

#include "course/DessertArt.h"
#include "course/FlightFields.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"

namespace plimo {
namespace {

using engine::Mathf;
using engine::Vec2;

constexpr float StreamRate = 0.35f;
constexpr float StreamSpan = 13;
constexpr float StreamStart = 6.5f;
constexpr float GustSpacing = 0.55f;
constexpr float GustAlpha = 0.95f;

}  // namespace

void SugarWind::Configure(float direction) {
    _direction = direction < 0 ? -1.f : 1.f;
    _gusts.clear();
    _gusts.reserve(GustCount);
    for (int i = 0; i < GustCount; ++i) {
        engine::SpriteRenderer* gust = DessertArt::Draw(
            transform(), "Sugar gust " + std::to_string(i), "powder_gust", GustWidth, GustOrder);
        gust->SetFlipX(_direction < 0);
        _gusts.emplace_back(gust);
    }
}

void SugarWind::OnEnable() {
    FlightFields::Add(this, this);
}

void SugarWind::OnDisable() {
    FlightFields::Remove(this);
}

bool SugarWind::Affect(Vec2 /*from*/, Vec2& position, Vec2& velocity, float step) {
    // Only height is tested, and only velocity changes: a step of 0.02 adds 28 * 0.02 = 0.56 along
    // the wind.
    if (InBand(position.y - transform().Position().y)) velocity.x += _direction * Push * step;
    return false;
}

void SugarWind::OnUpdate() {
    const float t = engine::Time::Now();
    for (size_t i = 0; i < _gusts.size(); ++i) {
        engine::SpriteRenderer* gust = _gusts[i].Get();
        if (!gust) continue;
        const float f = static_cast<float>(i);
        // The gusts run a third of a cycle apart. As a goes from 0 to 1, x goes from -6.5 to 6.5
        // (mirrored for a left wind), and the sine fades both ends out, hiding the jump back.
        const float a = Mathf::Clamp01(Mathf::Repeat(f / GustCount + t * StreamRate, 1));
        gust->transform().SetLocalPosition(
            {_direction * (a * StreamSpan - StreamStart), (f - 1) * GustSpacing, 0});
        gust->SetColor(gust->GetColor().WithAlpha(std::sin(a * Mathf::PI) * GustAlpha));
    }
}

}  // namespace plimo
