/*
 * Melts a cup under the creature seated in it, then collapses it, deals damage and refreezes it.
 * Each frame Advance asks CreatureInside, moves the melt clock or the collapse time on, and picks
 * the art through Show, which touches the ring only when the art changes. After a collapse the
 * melt clock stands still until refreezing sets it back to 0. The timer bar hangs under the ring's
 * object, yet PlaceTimer keeps its size and place in world units.
 */
#include "course/MeltingCup.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "course/DessertArt.h"
#include "course/ObstacleContact.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/Time.h"
#include "engine/render/Texture.h"
#include "run/PlayerHealth.h"
#include "run/RopeGun.h"
#include "run/WallRing.h"
#include "services/GameTables.h"
#include "services/PlimoAudio.h"
#include "services/Sfx.h"

namespace plimo {
namespace {

using engine::Mathf;

constexpr float MinScale = 0.01f;
constexpr float CollapseVolume = 0.6f;
constexpr float CollapseJitter = 0.05f;
constexpr float CollapsePitch = 1.3f;
constexpr int BarPixels = 4;

// A plain white square one unit wide, its pivot at the left middle, so a bar empties from
// the right when its width shrinks.
std::shared_ptr<engine::Sprite> BarSprite() {
    // Built at the first call and shared by the bars of all melting cups.
    static std::shared_ptr<engine::Sprite> bar = [] {
        auto texture = engine::Texture::Create(BarPixels, BarPixels);
        for (int y = 0; y < BarPixels; ++y) {
            for (int x = 0; x < BarPixels; ++x)
                texture->SetPixel(x, y, engine::Color::White());
        }
        texture->Apply();
        return engine::Sprite::Create(texture, {0, 0, BarPixels, BarPixels}, {0, 0.5f}, BarPixels);
    }();
    return bar;
}

// The cup's own front layer, so a seated creature sits inside it; a puddle has none.
std::shared_ptr<engine::Sprite> FrontOf(const std::string& art) {
    return DessertArt::Get(art + "_front");
}

}  // namespace

void MeltingCup::OnAttach() {
    WallRing* ring = Ring();
    // Set directly, since Show would leave the ring untouched if _shown already held this name.
    _shown = Solid;
    ring->SetOwnArt(DessertArt::Get(Solid), ArtWidth, 0, FrontOf(Solid));
    engine::GameObject* timer = engine::GameObject::Create("Melt timer", &ring->gameObject());
    auto bar = [&](const char* name, const engine::Color& color, int order) {
        engine::GameObject* object = engine::GameObject::Create(name, timer);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(BarSprite());
        renderer->SetColor(color);
        renderer->SetSortingOrder(order);
        return renderer;
    };
    _timerBack = bar("Back", BackColor, BackOrder);
    _timerFill = bar("Fill", FillColor, FillOrder);
    timer->SetActive(false);
    _timer = timer;
}

void MeltingCup::OnDetach() {
    if (WallRing* ring = Ring()) ring->ClearOwnArt();
    if (engine::GameObject* timer = _timer.Get()) engine::Objects::Destroy(timer);
}

void MeltingCup::OnUpdate() {
    Advance(engine::Time::Delta(), ObstacleContact::RunIsActive());
}

// Looks up the rope and its health when first needed and keeps them. The last seat must be this
// very ring, so sitting in another cup does not melt this one.
bool MeltingCup::CreatureInside() {
    if (!_rope) _rope = engine::Objects::FindFirstOfType<RopeGun>();
    RopeGun* rope = _rope.Get();
    if (rope && !_health) _health = rope->gameObject().GetComponent<PlayerHealth>();
    const WallRing* ring = Ring();
    return rope && ring && rope->IsSeated() && rope->LastSeat() == ring && ring->Seated();
}

void MeltingCup::Advance(float dt, bool live) {
    if (!Ring() || Detached()) return;
    engine::GameObject* timer = _timer.Get();
    const bool inside = CreatureInside();
    if (inside) {
        // While the run is not live the clock holds its value; only leaving the cup or refreezing
        // resets it.
        if (!collapsed_ && live) {
            clock_ += dt;
            Show(clock_ < MeltingFrom ? Solid : Melting);
            if (clock_ >= MeltSeconds) Collapse();
        }
    } else {
        // Leaving does not cut a collapse short: a fallen cup stays fallen until its refreeze time
        // is up.
        if (!collapsed_) {
            clock_ = 0;
            Show(Solid);
        }
    }
    // Also reached in the frame of the collapse itself, whose dt already counts toward the
    // refreeze. A creature still seated afterwards starts a new melt from 0.
    if (collapsed_ && live) {
        _collapsedFor += dt;
        if (_collapsedFor >= RefreezeSeconds) {
            collapsed_ = false;
            clock_ = 0;
            Show(Solid);
        }
    }
    // Shown while the creature sits here, and hidden from the frame the cup collapses.
    if (timer) timer->SetActive(inside && !collapsed_);
    // Comes after the clock has moved, so the bar shows this frame's share.
    PlaceTimer();
}

void MeltingCup::Show(const std::string& art) {
    if (art == _shown) return;
    _shown = art;
    WallRing* ring = Ring();
    if (!ring) return;
    if (art == Fallen) {
        ring->SetOwnArt(DessertArt::Get(art), CollapsedWidth, CollapsedDrop);
    } else {
        ring->SetOwnArt(DessertArt::Get(art), ArtWidth, 0, FrontOf(art));
    }
}

void MeltingCup::Collapse() {
    // The cup's state and art are settled before the damage, so whatever the damage sets off finds
    // the cup already collapsed.
    collapsed_ = true;
    _collapsedFor = 0;
    Show(Fallen);
    PlimoAudio::Play(Sfx::RockImpact, CollapseVolume, CollapseJitter, 0, CollapsePitch);
    PlayerHealth* health = _health.Get();
    // _health was filled by CreatureInside earlier in the same Advance, and may still be null if
    // the rope's object has no such component.
    if (!health || health->IsDead()) return;
    health->TakeDamage(Damage, true, GameTables::Text("death_melt", "컵이 녹아내렸다!"),
                       DamageSource::Hazard);
    // Asked again because the damage may just have killed; only a survivor gets the grace time.
    if (!health->IsDead()) health->GiveIframes(GraceSeconds);
}

void MeltingCup::PlaceTimer() {
    engine::GameObject* timer = _timer.Get();
    const WallRing* ring = Ring();
    if (!timer || !ring) return;
    const engine::Vec3 at = ring->transform().Position();
    timer->transform().SetPosition({at.x, at.y + TimerRise, 0});
    // Set in world space, so the bar stays level when the ring is turned.
    timer->transform().SetRotation(0);
    // The bars inherit the ring's scale, so sizes are divided by it: at scale 0.5 a width of 2.015
    // becomes 4.03 locally and still shows as 2.015. The floor prevents a division by zero.
    const float s = std::max(MinScale, std::fabs(ring->transform().LossyScale().x));
    const float left = -TimerWidth / 2 / s;
    if (engine::SpriteRenderer* back = _timerBack.Get()) {
        back->transform().SetLocalPosition({left, 0, 0});
        back->transform().SetLocalScale({TimerWidth / s, TimerHeight / s});
    }
    if (engine::SpriteRenderer* fill = _timerFill.Get()) {
        // At 0.75 s of 3 the share is 0.75. The clamp covers a clock that ran past the end in its
        // last frame.
        const float share = 1 - Mathf::Clamp01(clock_ / MeltSeconds);
        fill->transform().SetLocalPosition({left, 0, 0});
        fill->transform().SetLocalScale({share * TimerWidth / s, TimerHeight / s});
    }
}

}  // namespace plimo
