/*
 * Build creates the column and its cups, and ShowNextRing then refreshes them every late update.
 * Each refresh reads the creature's rope state, picks the lowest cup above it as the target, and
 * passes the shown, used and seated states on to the cups.
 */
#include "run/CupColumn.h"

#include <string>

#include "engine/Mathf.h"

namespace plimo {
namespace {

engine::Ref<CupColumn> gCurrent;

float YOf(const WallRing& ring) {
    return ring.transform().Position().y;
}

}  // namespace

CupColumn* CupColumn::Current() {
    return gCurrent.Get();
}

CupColumn* CupColumn::Build(engine::GameObject* level, engine::GameObject* creature) {
    engine::GameObject* root = engine::GameObject::Create("Course", level);
    auto* column = root->AddComponent<CupColumn>();
    column->_creature = creature;
    int index = 0;
    for (engine::Vec2 at : CupPositions) {
        column->_cups.emplace_back(WallRing::Create("Ring_" + std::to_string(index++), at, root));
    }
    return column;
}

void CupColumn::OnCreate() {
    gCurrent = this;
    ShowNextRing(true);
}

void CupColumn::OnDestroy() {
    // A newer column may have taken over as current, and it must stay so.
    if (gCurrent == this) gCurrent.Reset();
}

WallRing* CupColumn::StartCup() const {
    return _cups.empty() ? nullptr : _cups.front().Get();
}

void CupColumn::OnLateUpdate() {
    ShowNextRing(false);
}

void CupColumn::ShowNextRing(bool instant) {
    engine::GameObject* creature = _creature.Get();
    // Also covers a call made before Build has set the creature.
    if (!creature) return;
    if (!_rope) _rope = creature->GetComponent<RopeGun>();
    const RopeGun* rope = _rope.Get();
    const bool flying = rope && rope->IsBodyFlying();
    const WallRing* seat = rope && rope->IsSeated() ? rope->LastSeat() : nullptr;

    // While the creature flies, the target stays what it was at the launch.
    if (!flying || !_nextRing) {
        // Seated at height 6.8, the base is 6.81, so the seat is passed over and a cup at 11.4 is
        // next.
        const float base =
            seat ? YOf(*seat) + SeatMargin : creature->transform().Position().y + FreeMargin;
        WallRing* next = nullptr;
        for (const engine::Ref<WallRing>& ref : _cups) {
            WallRing* cup = ref.Get();
            if (!cup || cup == seat || YOf(*cup) <= base) continue;
            if (!next || YOf(*cup) < YOf(*next)) next = cup;
        }
        _nextRing = next;
    }

    // With no cup left above, the infinite limit shows them all.
    const float limit = _nextRing ? YOf(*_nextRing) + ShowSlack : engine::Mathf::Infinity;
    for (const engine::Ref<WallRing>& ref : _cups) {
        WallRing* cup = ref.Get();
        if (!cup) continue;
        cup->SetShown(YOf(*cup) <= limit, instant);
        // Without a seat the used marks keep their last state.
        if (seat) cup->SetUsed(cup != seat && YOf(*cup) < YOf(*seat));
        cup->SetSeated(cup == seat);
    }
}

}  // namespace plimo
