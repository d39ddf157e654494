/*
 * Moves its cup along x each late frame, on a sine about home_ until the cup is seated, then eased
 * back to home_. _placed remembers where the cup was last put, so a move made by other code shows
 * up as a difference and shifts home_ with it.
 */
#include "course/CupMover.h"

#include <algorithm>
#include <cmath>

#include "course/ObstacleContact.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "run/WallRing.h"

namespace plimo {

using engine::Mathf;
using engine::Vec2;

Vec2 CupMover::HomeOf(const engine::Transform& ring) {
    const CupMover* mover = ring.gameObject().GetComponent<CupMover>();
    if (mover && mover->Enabled()) return mover->Home();
    return ring.Position().xy();
}

void CupMover::MoveHome(engine::Transform& ring, Vec2 home) {
    CupMover* mover = ring.gameObject().GetComponent<CupMover>();
    if (!mover || !mover->Enabled()) {
        ring.SetPosition({home.x, home.y, 0});
        return;
    }
    const Vec2 shift = home - mover->home_;
    mover->home_ = home;
    // Moves _placed along with the cup; otherwise OnLateUpdate would take the shift for an outside
    // move and add it to home_ a second time.
    mover->_placed = {mover->_placed.x + shift.x, mover->_placed.y + shift.y, mover->_placed.z};
    const engine::Vec3 at = ring.Position();
    ring.SetPosition({at.x + shift.x, at.y + shift.y, 0});
}

void CupMover::OnAttach() {
    const engine::Vec3 at = Ring()->transform().Position();
    home_ = at.xy();
    _placed = at;
    // The room to the nearer side limit sets the sway: a home at x 3 gets 0.745, one at 0 gets the
    // full 1.8.
    const float room = std::min(std::fabs(home_.x - -SideLimit), std::fabs(SideLimit - home_.x));
    _amplitude = Mathf::Clamp(room, MinAmplitude, MaxAmplitude);
    // A random phase keeps neighbouring cups from swaying in step.
    _clock = engine::Random::Range(0.f, 2 * Mathf::PI);
}

// The cups above were placed from the home, so a cup let go mid-sway goes back there.
void CupMover::OnDetach() {
    WallRing* ring = Ring();
    if (!ring) return;
    engine::Transform& t = ring->transform();
    t.SetPosition({home_.x, home_.y, t.Position().z});
}

void CupMover::OnLateUpdate() {
    WallRing* ring = Ring();
    if (!ring) return;
    engine::Transform& t = ring->transform();
    const engine::Vec3 at = t.Position();
    const Vec2 moved = at.xy() - _placed.xy();
    if (moved.Magnitude() > MovedBy) home_ += moved;

    float x = at.x;
    // stopped_ stays set, so a cup left again does not start swaying.
    if (ring->Seated() || stopped_) {
        stopped_ = true;
        const float dt = engine::Time::Delta();
        x = Mathf::SmoothDamp(x, home_.x, _return, ReturnTime, Mathf::Infinity, dt);
        if (std::fabs(x - home_.x) <= HomeSnap) {
            x = home_.x;
            _return = 0;
        }
    } else {
        if (ObstacleContact::RunIsActive()) _clock += engine::Time::Delta() * Speed;
        x = Mathf::Clamp(home_.x + std::sin(_clock) * _amplitude, -SideLimit, SideLimit);
    }
    _placed = {x, home_.y, at.z};
    t.SetPosition(_placed);
}

}  // namespace plimo
