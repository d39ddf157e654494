/*
 * Builds a bar as a child object and turns only that child, so this component's own transform
 * stays still. Configure must run first; after it, OnUpdate passes the frame time to Advance while
 * a run is active.
 */
#include "course/RollcakeBar.h"

#include "course/DessertArt.h"
#include "course/ObstacleContact.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "services/GameTables.h"

namespace plimo {

void RollcakeBar::Configure(float halfLength, float degreesPerSecond, float damage) {
    halfLength_ = halfLength;
    speed_ = degreesPerSecond;
    engine::GameObject* bar = engine::GameObject::Create("Rollcake", &gameObject());
    bar->transform().SetLocalRotation(engine::Random::Range(0.f, MaxStartAngle));
    DessertArt::Draw(bar->transform(), "Rollcake art", "rollcake_bar", 2 * halfLength, ArtOrder);
    auto* box = bar->AddComponent<engine::BoxCollider2D>();
    // With a half length of 2, the art is drawn for 4 and the box is 3.84 long.
    box->SetSize({2 * halfLength * BoxLengthShare, BoxThickness});
    box->SetIsTrigger(true);
    auto* contact = bar->AddComponent<ObstacleContact>();
    contact->Configure(damage, GameTables::Text("death_rollcake", "롤케이크 막대"), false,
                       DamageSource::Hazard);
    _bar = bar;
    _contact = contact;
}

engine::Transform* RollcakeBar::Bar() const {
    engine::GameObject* bar = _bar.Get();
    return bar ? &bar->transform() : nullptr;
}

ObstacleContact* RollcakeBar::Contact() const {
    return _contact.Get();
}

void RollcakeBar::OnUpdate() {
    if (!ObstacleContact::RunIsActive()) return;
    Advance(engine::Time::Delta());
}

// Adds to the random start angle: at speed 90, a dt of 0.5 turns the bar by 45 degrees. Without a
// bar it does nothing.
void RollcakeBar::Advance(float dt) {
    if (engine::Transform* bar = Bar()) bar->SetLocalRotation(bar->LocalRotation() + speed_ * dt);
}

}  // namespace plimo
