/*
 * Builds a chain of cups from the bottom up and keeps it going as the creature climbs. BuildCourse
 * spawns the cups, PlaceNext picks a place from the two cups below it, and the late update shows,
 * refits and recycles them. In a placement the pattern names a jump, geometric rules narrow the
 * places, ShotCheck judges the shot, and the gap then goes to ClimbObstacles. ShotCheck's tuning
 * is shared static state, so KeepShotCheck has to run before shots are judged.
 */
#include "course/InfiniteClimb.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "course/ClimbObstacles.h"
#include "course/CupMover.h"
#include "course/ShotCheck.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/RopeGun.h"
#include "run/WallRing.h"

namespace plimo {
namespace {

using engine::Mathf;
using engine::Random;
using engine::Vec2;
using Jump = InfiniteClimb::Jump;

engine::Ref<InfiniteClimb> gCurrent;

constexpr float NoRopeLength = 16;
constexpr float ReachPerLength = 0.16f;
constexpr float ReachBase = 5.4f;
// The reach of a rope of the starting length, and of no rope at all: 7.96.
constexpr float DefaultReach = NoRopeLength * ReachPerLength + ReachBase;
constexpr float Infinite = std::numeric_limits<float>::infinity();

// Placing a pattern jump.
constexpr int SegmentTries = 40;
// Of the 40 tries for a direct jump, 0 to 9 stay near the anchor and the others draw from its
// whole lane. From try 30 on, a segment's last jump is taken even when no way on is found, so that
// rule is given up before the segment is.
constexpr int AnchorTries = 10;
constexpr int LaneFrom = 30;
constexpr float AnchorSpread = 0.3f;
constexpr float OuterLane = 2.95f;
constexpr float InnerLane = 1.2f;
constexpr Vec2 OuterLaneSpan{3, InfiniteClimb::RingSideLimit};
constexpr Vec2 MiddleLaneSpan{1.3f, 3};
constexpr Vec2 InnerLaneSpan{0, 1.2f};
constexpr float SideSlack = 0.001f;
// The share of a turn's size within which the arc tangent decides whether it is enough (far
// wider than the arc tangent's rounding).
constexpr double kTurnMargin = 1e-5;
constexpr int RiseTries = 7;
// Keeps the longest pattern jump half a percent inside the reach, even for a band that goes up to
// the full reach.
constexpr float BandCap = 0.995f;

// Bounce landings.
constexpr float BounceSide = 2.4f;
constexpr float OverLow = 0.9f;
constexpr int BounceTries = 10;
constexpr float BounceJitter = 0.3f;
constexpr float CushionJitter = 0.2f;

// Random placement.
constexpr int RandomTries = 8;
constexpr int TierTries = 4;
constexpr int RandomDraws = 60;
constexpr int BandedDraws = 40;
constexpr int CandidateTries = 40;
constexpr int PreferredTries = 20;
// 4.6 squared, as the rule has it.
constexpr float MinRiseSquared = 21.16f;
constexpr float ShiftShare = 0.9f;
constexpr float CenterBand = 0.5f;
constexpr float CrossChance = 0.7f;
constexpr float NoWayScore = 0.99f;
constexpr float ScoreSlack = 0.001f;

// The way on and the grid search.
constexpr float WayStep = 0.4f;
constexpr float WayRiseStep = 0.6f;
constexpr float GridLeft = -InfiniteClimb::RingSideLimit;
constexpr float GridRight = 3.755f;
constexpr float GridStep = 0.4f;
constexpr float GridRiseTop = 7.01f;
constexpr float GridRiseStep = 0.6f;
constexpr float GridClearOfBefore = 3.65f;
constexpr float GridPreferredShift = 3.4f;

// Tilt.
constexpr float TiltRampHeight = 260;
constexpr float TiltChanceLow = 0.12f;
constexpr float TiltChanceRise = 0.18f;

// Upkeep.
constexpr float SeatMargin = 0.01f;
constexpr float FreeMargin = 0.6f;
constexpr float ShowSlack = 0.01f;
constexpr float WallKeep = 14;
constexpr float WallLead = 8;
constexpr float RefitStep = 0.05f;
constexpr float FitAbove = 1.2f;
constexpr float MinPairDistance = 0.001f;
constexpr int FitTries = 6;
constexpr float FitLowRise = 3.68f;
constexpr float FitShrink = 0.93f;
constexpr float FitKeep = 0.999f;
constexpr float RecycleBelow = 28;
constexpr float RecycleClear = 4;

Vec2 PositionOf(const WallRing& ring) {
    return ring.transform().Position().xy();
}

// Where a cup rests (a swaying cup's home); the course places from there.
Vec2 HomeOf(const WallRing& ring) {
    return CupMover::HomeOf(ring.transform());
}

}  // namespace

InfiniteClimb* InfiniteClimb::Current() {
    return gCurrent.Get();
}

// --- reach and shot parameters ---

RopeGun* InfiniteClimb::Rope() const {
    // Looked up on first need and then kept. While the player or its RopeGun is absent, each call
    // looks again and gives null; RopeLength then falls back to NoRopeLength.
    if (!_ropeGun) {
        if (engine::GameObject* player = _playerTransform.Get()) {
            _ropeGun = player->GetComponent<RopeGun>();
        }
    }
    return _ropeGun.Get();
}

float InfiniteClimb::RopeLength() const {
    const RopeGun* rope = Rope();
    return rope ? rope->MaxLength() : NoRopeLength;
}

float InfiniteClimb::ReachNow() const {
    // A rope of 10 gives 10 * 0.16 + 5.4 = 7.0 and one of 16 gives 7.96, before the clamp. This is
    // a cheap radius for choosing places; whether a shot really arrives is left to CanReach.
    return Mathf::Clamp(RopeLength() * ReachPerLength + ReachBase, MinReach, MaxReach);
}

// Copies the live rope's tuning into ShotCheck's static values. PlaceNext and FitRingsToRope call
// it before they ask CanReach, as the answers would otherwise be those for an earlier tuning.
// Without a rope the values stay as they were.
void InfiniteClimb::KeepShotCheck() {
    const RopeGun* rope = Rope();
    if (!rope) return;
    ShotCheck::RopeLength = rope->MaxLength();
    ShotCheck::GravityMul = rope->FlightGravity();
    ShotCheck::ShotLift = rope->ShotLift();
    ShotCheck::Bounce = rope->BounceRetention();
}

bool InfiniteClimb::CanReach(Vec2 from, Vec2 to) const {
    return ShotCheck::Reaches(from, to, ShotCheck::MinShots);
}

// --- the records ---

const InfiniteClimb::Cup* InfiniteClimb::Find(const WallRing* cup) const {
    // Without this test a null cup would match a record whose ring is gone, as its Ref gives null
    // as well. The pointer returned goes into _ringTransforms and holds only until that vector
    // grows or is sorted.
    if (!cup) return nullptr;
    for (const Cup& c : _ringTransforms) {
        if (c.ring.Get() == cup) return &c;
    }
    return nullptr;
}

std::optional<JumpTier> InfiniteClimb::TierOf(const WallRing* cup) const {
    const Cup* c = Find(cup);
    // Empty for a cup that has no record here, and for the start cup, which no jump leads to.
    return c ? c->tier : std::nullopt;
}

bool InfiniteClimb::IsBounce(const WallRing* cup) const {
    const Cup* c = Find(cup);
    return c && c->cushion;
}

std::optional<Jump> InfiniteClimb::JumpOf(const WallRing* cup) const {
    const Cup* c = Find(cup);
    return c ? c->jump : std::nullopt;
}

std::vector<WallRing*> InfiniteClimb::Rings() const {
    // Cups that are gone are left out. The order is that of the records, and recycling moves a cup
    // to the top without moving its record, so callers that need the order of height have to sort.
    std::vector<WallRing*> rings;
    for (const Cup& c : _ringTransforms) {
        if (WallRing* ring = c.ring.Get()) rings.push_back(ring);
    }
    return rings;
}

bool InfiniteClimb::AllowsObstacle(const Jump& jump) {
    // A hard jump or a resting one is refused whatever the pattern says of it; the others depend
    // on the pattern's own flag.
    if (jump.tier == JumpTier::Hard || jump.resting) return false;
    return jump.ObstacleOK();
}

// --- creation ---

void InfiniteClimb::OnCreate() {
    gCurrent = this;
    // A new seed for each course, so the pattern differs from run to run.
    _pattern.emplace(Random::Range(0, INT_MAX));
    if (!_playerTransform) {
        if (PlayerHealth* health = engine::Objects::FindFirstOfType<PlayerHealth>()) {
            _playerTransform = &health->gameObject();
        }
    }
    if (!_levelRootTransform) _levelRootTransform = engine::GameObject::Find("Level");
    _obstacles = gameObject().GetComponent<ClimbObstacles>();
    if (!_obstacles) _obstacles = gameObject().AddComponent<ClimbObstacles>();
    // The obstacles must have the level and the player before BuildCourse, which hands them its
    // gaps while it spawns the cups.
    _obstacles->Initialize(_levelRootTransform.Get(), _playerTransform.Get());
    CollectWalls();
    BuildCourse();
}

void InfiniteClimb::OnDestroy() {
    // Cleared only if it still points here, so that a course going away does not unset one created
    // after it.
    if (gCurrent == this) gCurrent.Reset();
}

void InfiniteClimb::CollectWalls() {
    _wallTransforms.clear();
    engine::GameObject* level = _levelRootTransform.Get();
    if (!level) return;
    for (engine::Transform* child : level->transform().Children()) {
        engine::GameObject& wall = child->gameObject();
        // A match at position 0 means that the name starts with the prefix; other children of the
        // level are not walls.
        if (wall.Name().rfind("Wall_", 0) != 0) continue;
        const float y = wall.transform().Position().y;
        // A wall reaches as far as its pictures do; a wall without any is as tall as it is
        // scaled.
        float low = Infinite;
        float high = -Infinite;
        for (const engine::SpriteRenderer* sprite :
             wall.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            const engine::Rect bounds = sprite->Bounds();
            // Both ends are kept relative to the wall's own height, so they stay valid when
            // FollowWalls moves it: a wall at y = 10 with pictures from 0 to 30 has low -10 and
            // high 20.
            low = std::min(low, bounds.y - y);
            high = std::max(high, bounds.y + bounds.height - y);
        }
        // The two still stand at their infinite starting values when the wall has no picture. A
        // scale of 40 then gives -20 to 20.
        if (low > high) {
            const float half = std::fabs(wall.transform().LossyScale().y) / 2;
            low = -half;
            high = half;
        }
        _wallTransforms.push_back({&wall, low, high});
    }
}

WallRing* InfiniteClimb::Spawn(int index, Vec2 position) {
    engine::GameObject* object = engine::Objects::Instantiate(
        _hookObject, {position.x, position.y, 0}, _levelRootTransform.Get());
    // Null tells BuildCourse to stop. Otherwise the cup's own WallRing is used if the object has
    // one, and a new one is added if not.
    if (!object) return nullptr;
    object->SetName(engine::Format::Apply("Ring_{0:00}", index + 1));
    object->transform().SetLocalRotation(0);
    object->transform().SetLocalScale({RingScale, RingScale});
    WallRing* ring = object->GetComponent<WallRing>();
    return ring ? ring : object->AddComponent<WallRing>();
}

void InfiniteClimb::BuildCourse() {
    if (!_hookObject) return;
    _lastTilted = false;
    // Through the loop, from is the cup just placed and before the one under it. Both are needed,
    // as the zigzag rules compare three cups in a row.
    Vec2 from;
    std::optional<Vec2> before;
    for (int i = 0; i < _ringCount; ++i) {
        Vec2 position;
        Jump jump;
        std::optional<Vec2> cushion;
        if (i == 0) {
            position = {StartCupX, StartCupY};
        } else if (i == 1) {
            position = {FirstCupX, StartCupY + FirstCupRise};
            // The second cup's place is fixed, so its tier is read off afterwards: the share of
            // the reach it takes is compared with the lower end of the normal band. A longer rope
            // can therefore turn the same jump into an easy one.
            const float share = Vec2::Distance(from, position) / ReachNow();
            jump.tier =
                share < ClimbPattern::Band(JumpTier::Normal).lo ? JumpTier::Easy : JumpTier::Normal;
        } else {
            position =
                PlaceNext(from, before, jump, cushion, FieldsTo(_ringTransforms.back().ring.Get()));
        }

        WallRing* cup = Spawn(i, position);
        if (!cup) return;
        Cup record{cup, std::nullopt, std::nullopt, cushion};
        if (i >= 1) {
            record.tier = jump.tier;
            record.jump = jump;
            // The new record is not in the list yet, so back() is the cup below the new one and
            // size - 2 the cup below that. For i = 3 the list holds cups 0 to 2, and below is cup
            // 1.
            WallRing* below =
                i >= 2 ? _ringTransforms[_ringTransforms.size() - 2].ring.Get() : nullptr;
            // The gap is handed over before the tilt, because TiltCup asks the obstacles whether a
            // section leads to this cup.
            HandOffGap(_ringTransforms.back().ring.Get(), *cup, jump, cushion, below);
            TiltCup(*cup, from, jump, cushion.has_value());
        }
        _ringTransforms.push_back(record);
        if (i == 0) {
            _startCup = cup;
            if (engine::GameObject* player = _playerTransform.Get()) {
                player->transform().SetPosition2D(cup->SeatPoint());
            }
        }
        // before must take the old from before from moves on. After the start cup there is none,
        // as from still holds its initial value there.
        before = i == 0 ? std::nullopt : std::optional<Vec2>(from);
        from = position;
    }
    if (_playerTransform) ShowNextRing(true);
}

// --- placing the next cup ---

Vec2 InfiniteClimb::PlaceNext(Vec2 from, std::optional<Vec2> before, Jump& jump,
                              std::optional<Vec2>& cushion, const ShotCheck::Fields& belowFields) {
    // The search runs from the strictest rules to the loosest: the place cached when the segment
    // was chosen, new tries within the segment, random places, a grid with the zigzag rules, the
    // first reachable random place, and a grid without those rules. The tier in jump is lowered to
    // easy wherever the place no longer follows the tier asked for.
    const float reach = ReachNow();
    _pattern->SetRope(RopeLength());
    KeepShotCheck();
    // The pattern calls back to ask whether a segment can start here, and TryCache answers by
    // really placing its first jump. The place is kept so that it need not be searched again
    // below; the reset keeps a place found for another cup from being used.
    _startPlace.reset();
    jump = _pattern->Next(from.y - StartCupY, [&](const Jump& first) {
        return TryCache(first, from, before, belowFields, reach);
    });
    cushion.reset();

    if (jump.Anchored()) {
        // Index and mirror must both match, since TryCache overwrites the cached place for each
        // candidate that fits, and the pattern's choice has to be the one it belongs to.
        if (jump.step == 0 && _startPlace && _startPlace->segmentIndex == jump.segmentIndex &&
            _startPlace->mirror == jump.mirror) {
            cushion = _startPlace->cushion;
            return _startPlace->position;
        }
        for (int t = 0; t < ReachTries; ++t) {
            Vec2 position;
            std::optional<Vec2> found;
            // A place with a cushion is taken on PlaceCushion's word. CanReach asks about the
            // direct shot without the cushion, so it would be the wrong question for a banked
            // landing.
            if (PlaceInSegment(jump, from, before, belowFields, reach, true, position, found) &&
                (found || CanReach(from, position))) {
                cushion = found;
                return position;
            }
        }
        // The segment does not fit here: abandoned, and this cup is placed freely.
        _pattern->EndSegment();
        jump.tier = JumpTier::Easy;
        jump.segmentIndex = -1;
        cushion.reset();
    }

    std::optional<Vec2> fallback;
    Vec2 last;
    for (int t = 0; t < RandomTries; ++t) {
        // Tries 0 to 3 keep the tier asked for, 4 to 7 go for an easy jump. A reachable place that
        // breaks the zigzag or leaves no way on is remembered as the fallback, the first one found
        // being kept.
        const JumpTier tier = t < TierTries ? jump.tier : JumpTier::Easy;
        const Vec2 position = RandomRing(from, reach, before, tier);
        last = position;
        if (!CanReach(from, position)) continue;
        if (t >= TierTries) jump.tier = JumpTier::Easy;
        if (KeepsZigzag(before, from, position) && HasWayOn(from, position, reach, WayOnSide)) {
            return position;
        }
        if (!fallback) fallback = position;
    }

    jump.tier = JumpTier::Easy;
    // The grid with all rules comes before the fallback, because a cup that spoils the zigzag or
    // blocks the way on makes the next placement harder too.
    if (std::optional<Vec2> found = ReachableRing(from, before, true, reach)) return *found;
    if (fallback) return *fallback;
    if (std::optional<Vec2> found = ReachableRing(from, before, false, MaxReach)) return *found;
    // Nothing proven reachable: the last random place stands. Said once per course, as the
    // rope's tuning or the course is then out of what the placement can serve.
    if (_unproven++ == 0) {
        engine::Log::Warning(engine::Format::Apply(
            "[InfiniteClimb] no place above ({0:F2}, {1:F2}) is proven reachable; the cup at "
            "({2:F2}, {3:F2}) stands unproven",
            from.x, from.y, last.x, last.y));
    }
    return last;
}

bool InfiniteClimb::PlaceInSegment(const Jump& jump, Vec2 from, std::optional<Vec2> before,
                                   const ShotCheck::Fields& belowFields, float reach,
                                   bool lookAhead, Vec2& position, std::optional<Vec2>& cushion) {
    if (jump.Bounce() != BounceKind::None) {
        return PlaceBounce(jump, from, before, belowFields, reach, lookAhead, position, cushion);
    }
    // Picks x first and lets RiseFor find the height that fits the tier. The place found satisfies
    // the geometry only; no shot is flown here for a direct jump, so PlaceNext and TryCache call
    // CanReach on it.
    cushion.reset();
    const float r = Mathf::Clamp(reach, MinReach, MaxReach);
    const float anchor = jump.Anchor();
    const Lane lane = LaneOf(anchor);
    const bool hasNext = jump.HasNext();
    for (int i = 0; i < SegmentTries; ++i) {
        float x = 0;
        if (i < AnchorTries) {
            // Near the anchor first, the spread shrinking from 0.3 to 0.03.
            const float s = AnchorSpread * (1 - static_cast<float>(i) / AnchorTries);
            x = Mathf::Clamp(anchor + Random::Range(-s, s), -RingSideLimit, RingSideLimit);
        } else {
            x = Random::Range(lane.lo, lane.hi);
        }
        Vec2 at;
        if (!RiseFor(jump.tier, from, before, x, r, jump.ColumnGap(), at)) continue;
        // Without lookAhead the first fitting place will do. That is how the next jump is tested
        // below, so the recursion goes one jump deep and not through the whole segment.
        if (!lookAhead) {
            position = at;
            return true;
        }
        if (hasNext) {
            Vec2 next;
            std::optional<Vec2> nextCushion;
            // The place is kept only if the segment's next jump can start from it. This cup
            // becomes the next one's from and the present from its before; position and cushion of
            // that trial are thrown away.
            if (!PlaceInSegment(jump.NextInSegment(), at, from, {}, r, false, next, nextCushion)) {
                continue;
            }
        }
        // A next jump that fits is proof enough of a way on. The last jump of a segment has to
        // pass HasWayOn instead, up to try 29.
        if (i >= LaneFrom || hasNext || HasWayOn(from, at, r, RingSideLimit)) {
            position = at;
            return true;
        }
    }
    position = {};
    return false;
}

bool InfiniteClimb::PlaceBounce(const Jump& jump, Vec2 from, std::optional<Vec2> before,
                                const ShotCheck::Fields& belowFields, float reach, bool lookAhead,
                                Vec2& position, std::optional<Vec2>& cushion) {
    const BounceKind kind = jump.Bounce();
    // The shape is stored for one side and mirrored by c. An Over bounce needs a cup between 0.9
    // and 2.4 from the middle and takes the cup's own side as c; the other kinds need 2.4 or more
    // and take the opposite. From x = 1.5 an Over bounce has c = 1, from x = 3 another kind has c
    // = -1.
    const ClimbPattern::Shape shape = ClimbPattern::BounceShape(kind);
    const float side = std::fabs(from.x);
    float c = 0;
    if (kind == BounceKind::Over) {
        if (side < OverLow || side > BounceSide) return false;
        c = from.x > 0 ? 1.f : -1.f;
    } else {
        if (side < BounceSide) return false;
        c = from.x >= 0 ? -1.f : 1.f;
    }
    const Vec2 target{from.x + shape.dx * c, from.y + shape.dy};
    // The cushion is an offset from the lower cup, not a place in the shaft. FitRingsToRope adds
    // it to that cup's home when it checks the landing again.
    const Vec2 preferred{shape.cushionDx * c, shape.cushionDy};
    const bool hasNext = lookAhead && jump.HasNext();
    // The cushion stands over `from`, in the way of shots that come down into it from below.
    // Whether it leaves that jump open depends on the cushion's place alone, and every try below
    // asks about the same grid of places around `from` again: each place is flown once. (Where
    // no cushion leaves it open, the tries would otherwise fly the jump below a thousand times in
    // one frame.)
    std::vector<std::pair<Vec2, bool>> judged;
    const auto leavesBelow = [&](Vec2 cream) {
        // With no cup under from there is no jump below that the cushion could close.
        if (!before) return true;
        for (const auto& [place, open] : judged) {
            if (place == cream) return open;
        }
        ShotCheck::Fields added;
        added.cream = cream;
        const bool open =
            ShotCheck::Reaches(*before, from, ShotCheck::MinShots, belowFields, added);
        judged.emplace_back(cream, open);
        return open;
    };
    for (int t = 0; t < BounceTries; ++t) {
        const float x = Mathf::Clamp(target.x + Random::Range(-BounceJitter, BounceJitter),
                                     -RingSideLimit, RingSideLimit);
        const float y = target.y + Random::Range(-BounceJitter, BounceJitter);
        const Vec2 at{x, y};
        // Cheap tests come first: distance, column and the next jump are settled before
        // PlaceCushion has to look for a cushion. A failed try draws a new landing up to 0.3 off
        // the shape's target on each axis.
        if (Vec2::Distance(from, at) > reach) continue;
        if (before && std::fabs(x - before->x) < jump.ColumnGap()) continue;
        if (hasNext) {
            Vec2 next;
            std::optional<Vec2> nextCushion;
            if (!PlaceInSegment(jump.NextInSegment(), at, from, {}, reach, false, next,
                                nextCushion)) {
                continue;
            }
        }
        const float jx = Random::Range(-CushionJitter, CushionJitter);
        const float jy = Random::Range(-CushionJitter, CushionJitter);
        Vec2 found;
        if (ShotCheck::PlaceCushion(from, at, preferred + Vec2{jx, jy}, found, leavesBelow)) {
            position = at;
            cushion = found;
            return true;
        }
    }
    return false;
}

InfiniteClimb::Lane InfiniteClimb::LaneOf(float anchor) {
    // Outer anchors start at 2.95, a little under the lane's edge of 3, so that an anchor just
    // short of 3 still counts as outer. For a negative anchor the span is turned round as well as
    // negated: -2 lies in the middle lane and gives -3 to -1.3, with lo still the smaller.
    const float a = std::fabs(anchor);
    const Vec2 span =
        a >= OuterLane ? OuterLaneSpan : (a > InnerLane ? MiddleLaneSpan : InnerLaneSpan);
    if (anchor < 0) return {-span.y, -span.x};
    return {span.x, span.y};
}

bool InfiniteClimb::RiseFor(JumpTier tier, Vec2 from, std::optional<Vec2> before, float x,
                            float reach, float columnGap, Vec2& position) {
    if (std::fabs(x) > RingSideLimit + SideSlack || std::fabs(x - from.x) < MinShift ||
        (before && std::fabs(x - before->x) < columnGap)) {
        return false;
    }
    // The band limits the straight distance, so the rise follows from Pythagoras. With band ends
    // of 6 and 7.5 and a sideways step of 3, the rise lies between the roots of 36 - 9 and 56.25 -
    // 9, about 5.2 and 6.9, before MinRise and the upper limit cut in. The max with 0 covers a
    // step wider than the band end.
    const float dx = x - from.x;
    const ClimbPattern::Span band = ClimbPattern::Band(tier);
    const float low = band.lo * reach;
    const float high = std::min(band.hi, BandCap) * reach;
    const float minRise = std::max(std::sqrt(std::max(low * low - dx * dx, 0.f)), MinRise);
    // The greatest rise grows with the reach once that passes the default 7.96, so a longer rope
    // gets taller jumps; a shorter one keeps MaxRise and is held back by the band instead.
    const float maxRise = std::min(std::max(MaxRise * reach / DefaultReach, MaxRise),
                                   std::sqrt(std::max(high * high - dx * dx, 0.f)));
    if (minRise > maxRise) return false;
    const float aim = ClimbPattern::Aim(tier) * reach;
    // The first try takes the tier's aim, pressed into the allowed range. Only if the turn at from
    // is too slight are up to six random rises tried; x stays the same throughout.
    float rise = Mathf::Clamp(std::sqrt(std::max(aim * aim - dx * dx, 0.f)), minRise, maxRise);
    for (int k = 0; k < RiseTries; ++k) {
        const Vec2 at{x, from.y + rise};
        if (!before || TurnsEnough(*before, from, at)) {
            position = at;
            return true;
        }
        rise = Random::Range(minRise, maxRise);
    }
    return false;
}

bool InfiniteClimb::TryCache(const Jump& first, Vec2 from, std::optional<Vec2> before,
                             const ShotCheck::Fields& belowFields, float reach) {
    Vec2 position;
    std::optional<Vec2> cushion;
    if (!PlaceInSegment(first, from, before, belowFields, reach, true, position, cushion)) {
        return false;
    }
    // A direct jump must also be reachable, or the pattern would be told that a segment fits which
    // PlaceNext then has to abandon.
    if (!cushion && !CanReach(from, position)) return false;
    _startPlace = StartPlace{first.segmentIndex, first.mirror, position, cushion};
    return true;
}

Vec2 InfiniteClimb::RandomRing(Vec2 from, float reach, std::optional<Vec2> before, JumpTier tier) {
    const float r = Mathf::Clamp(reach, MinReach, MaxReach);
    const ClimbPattern::Span band = ClimbPattern::Band(tier);
    // Each draw comes with a score for the zigzag rules, and the first one that meets them inside
    // the tier's band wins at once. Otherwise the better score decides, and within 0.001 of each
    // other the smaller miss: a ratio of 0.6 against a band middle of 0.8 misses by 0.2, and any
    // ratio inside the band misses by 0.
    const float top = std::min(band.hi, 1.f);
    const float mid = (band.lo + top) / 2;
    float bestKeeps = -1;
    float bestMiss = std::numeric_limits<float>::max();
    Vec2 best;
    for (int k = 0; k < RandomDraws; ++k) {
        float keeps = 0;
        // The first 40 draws are capped at the band's top so that they land in the band more
        // often. The last 20 may use the whole reach, in case the rules can be met only beyond it.
        const Vec2 candidate =
            RandomRing(from, r, before, keeps, k < BandedDraws ? r * top : Infinite);
        const float ratio = Vec2::Distance(from, candidate) / r;
        const bool inBand = band.lo <= ratio && ratio <= band.hi;
        if (inBand && keeps >= 1) return candidate;
        const float kept = std::min(keeps, 1.f);
        const float miss = inBand ? 0 : std::fabs(ratio - mid);
        if (kept > bestKeeps + ScoreSlack ||
            (std::fabs(kept - bestKeeps) <= ScoreSlack && miss < bestMiss)) {
            best = candidate;
            bestKeeps = kept;
            bestMiss = miss;
        }
    }
    return best;
}

Vec2 InfiniteClimb::RandomRing(Vec2 from, float reach, std::optional<Vec2> before,
                               float& keepsRules, float longest) {
    const float r = Mathf::Clamp(reach, MinReach, MaxReach);
    // The widest sideways step that still leaves a rise of 4.6: at a reach of 7.96 it is the root
    // of 63.36 - 21.16, about 6.5. With a short reach this gets small, so the least shift below
    // shrinks with it and the range does not end up empty of allowed places.
    const float half = std::sqrt(std::max(r * r - MinRiseSquared, 0.f));
    const float low = std::max(from.x - half, -RingSideLimit);
    const float high = std::min(from.x + half, RingSideLimit);
    const float minShift = std::min(ShiftShare * half, MinShift);
    const float limit = std::min(r, longest);
    const bool centred = std::fabs(from.x) < CenterBand;
    // Seven times in ten the next cup should lie on the other side of the shaft. From a cup within
    // 0.5 of the middle both sides count as crossing.
    const bool cross = centred || Random::Value() < CrossChance;

    std::optional<Vec2> result;
    std::optional<Vec2> best;
    float bestScore = -1;
    for (int i = 0; i < CandidateTries && !result; ++i) {
        const float x = Random::Range(low, high);
        const float dx = x - from.x;
        if (std::fabs(dx) < minShift) continue;
        const float maxRise = std::min(std::sqrt(std::max(limit * limit - dx * dx, 0.f)), MaxRise);
        if (maxRise < MinRise) continue;
        const float rise = Random::Range(MinRise, maxRise);
        const Vec2 candidate{x, from.y + rise};
        float score = 1;
        if (before) {
            // A turn of the least size or more scores at least 1, so only the gap counts then.
            score = std::min(std::fabs(x - before->x) / MinColumnGap, 1.f);
            if (!TurnsEnough(*before, from, candidate))
                score = std::min(score, TurnDegrees(*before, from, candidate) / MinTurnDegrees);
        }
        if (score >= 1 && !HasWayOn(from, candidate, r, RingSideLimit)) {
            // A place that meets both rules but leads nowhere is worth 0.99: better than one that
            // breaks a rule, yet below a full score, so the search goes on.
            if (bestScore < NoWayScore) {
                best = candidate;
                bestScore = NoWayScore;
            }
            continue;
        }
        if (score > bestScore) {
            best = candidate;
            bestScore = score;
        }
        if (score >= 1) {
            const bool crosses = Mathf::Sign(x) != Mathf::Sign(from.x) || centred;
            // The first half of the tries holds out for the preferred side.
            if (i < PreferredTries && crosses != cross) continue;
            result = candidate;
        }
    }
    if (result) {
        keepsRules = 1;
        return *result;
    }
    // bestScore is still -1 when the shift or rise test refused all tries; the score handed back
    // is then 0, and the place is the edge farther from the cup at the least rise.
    keepsRules = std::max(bestScore, 0.f);
    if (best) return *best;
    const float x = from.x - low > high - from.x ? low : high;
    return {x, from.y + MinRise};
}

bool InfiniteClimb::HasWayOn(Vec2 from, Vec2 at, float reach, float side) {
    const float r = Mathf::Clamp(reach, MinReach, MaxReach);
    // Samples a grid of possible next cups, 0.4 apart sideways and 0.6 in height, and stops at the
    // first that keeps the least shift, the column gap and the turn. This is geometry alone: no
    // shot is flown, and a gap narrower than the grid can be missed.
    for (float a = -side; a <= side + SideSlack; a += WayStep) {
        const float dx = a - at.x;
        if (std::fabs(dx) < MinShift || std::fabs(a - from.x) < MinColumnGap) continue;
        const float top = std::min(std::sqrt(std::max(r * r - dx * dx, 0.f)), MaxRise) + SideSlack;
        for (float c = MinRise; c <= top; c += WayRiseStep) {
            if (TurnsEnough(from, at, {a, at.y + c})) return true;
        }
    }
    return false;
}

bool InfiniteClimb::KeepsZigzag(std::optional<Vec2> before, Vec2 from, Vec2 to) {
    // With one cup below, only the sideways step counts. The column gap and the turn need a third
    // cup to compare with.
    if (std::fabs(to.x - from.x) < MinShift) return false;
    if (!before) return true;
    if (std::fabs(to.x - before->x) < MinColumnGap) return false;
    return TurnsEnough(*before, from, to);
}

std::optional<Vec2> InfiniteClimb::ReachableRing(Vec2 from, std::optional<Vec2> before, bool zigzag,
                                                 float reach) const {
    // Filtering and sorting come before any shot is flown, so CanReach runs on the best places
    // first and stops at the first success. reach is used for the way on alone, so it has no
    // effect when zigzag is false.
    std::vector<Vec2> candidates;
    for (float x = GridLeft; x <= GridRight; x += GridStep) {
        for (float rise = MinRise; rise <= GridRiseTop; rise += GridRiseStep) {
            if (std::fabs(x - from.x) < MinShift) continue;
            const Vec2 candidate{x, from.y + rise};
            if (before && Vec2::Distance(candidate, *before) < GridClearOfBefore) continue;
            if (zigzag && !(KeepsZigzag(before, from, candidate) &&
                            HasWayOn(from, candidate, reach, WayOnSide))) {
                continue;
            }
            candidates.push_back(candidate);
        }
    }
    // Low rises and a sideways step near 3.4 first.
    auto cost = [from](Vec2 c) {
        // The cost adds the rise above the least one to the distance from the preferred step: a
        // place 0.6 above MinRise and 3.0 to the side costs 0.6 + 0.4 = 1.0. The stable sort keeps
        // grid order among equal costs.
        return (c.y - from.y - MinRise) + std::fabs(std::fabs(c.x - from.x) - GridPreferredShift);
    };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](Vec2 a, Vec2 b) { return cost(a) < cost(b); });
    for (Vec2 candidate : candidates) {
        if (CanReach(from, candidate)) return candidate;
    }
    return std::nullopt;
}

float InfiniteClimb::TurnDegrees(Vec2 before, Vec2 from, Vec2 to) {
    // The angle between the two jumps, 0 for straight on and the same for left and right turns.
    // Jumps of (3, 5) and then (-3, 5) have cross 30 and dot 16, which makes about 62 degrees.
    const Vec2 a = from - before;
    const Vec2 b = to - from;
    return std::fabs(std::atan2(Vec2::Cross(a, b), Vec2::Dot(a, b))) * Mathf::Rad2Deg;
}

bool InfiniteClimb::TurnsEnough(Vec2 before, Vec2 from, Vec2 to) {
    // The turn is at least the minimum exactly when |cross| cos(min) - dot sin(min) >= 0. Far
    // from zero its sign decides without an arc tangent; near it the arc tangent decides, so
    // the answer is always that of TurnDegrees.
    static const double cosMin = std::cos(MinTurnDegrees * Mathf::Deg2Rad);
    static const double sinMin = std::sin(MinTurnDegrees * Mathf::Deg2Rad);
    const Vec2 a = from - before;
    const Vec2 b = to - from;
    const double cross = std::fabs(static_cast<double>(Vec2::Cross(a, b)));
    const double dot = Vec2::Dot(a, b);
    const double side = cross * cosMin - dot * sinMin;
    // The margin grows with the two products, so it means the same for short and long jumps. If
    // two cups coincide both products are 0 and the arc tangent decides, with a turn of 0 degrees.
    if (std::fabs(side) > kTurnMargin * (cross + std::fabs(dot))) return side > 0;
    return TurnDegrees(before, from, to) >= MinTurnDegrees;
}

// --- tilt ---

float InfiniteClimb::TiltChance(float height) {
    if (height < TiltFromHeight) return 0;
    // The chance starts at 0.12 at TiltFromHeight and reaches 0.30 after another 260: halfway, 130
    // above the start, it is 0.21.
    return TiltChanceLow +
           TiltChanceRise * Mathf::Clamp01((height - TiltFromHeight) / TiltRampHeight);
}

void InfiniteClimb::TiltCup(WallRing& cup, Vec2 from, const Jump& jump, bool bounce) {
    const Vec2 at = PositionOf(cup);
    // Two tilted cups never follow each other, and a hard or banked landing, or a cup an
    // obstacle leads to, stays upright.
    const ClimbObstacles* obstacles = _obstacles.Get();
    // Depends on being called cup by cup up the course, since _lastTilted speaks of the cup
    // handled before. An upright cup clears it, so the next one may tilt again.
    if (_lastTilted || bounce || std::fabs(from.x - at.x) < TiltMinSide ||
        jump.tier == JumpTier::Hard || (obstacles && obstacles->HasSectionTo(&cup))) {
        cup.SetRestTilt(0);
        _lastTilted = false;
        return;
    }
    const float v = Random::Value();
    _lastTilted = v < TiltChance(at.y - StartCupY);
    if (!_lastTilted) {
        cup.SetRestTilt(0);
        return;
    }
    // The sign follows the side the jump comes from: from x = -2 to a cup at x = 2 the angle is
    // positive, the other way round it is negative.
    cup.SetRestTilt(-Mathf::Sign(from.x - at.x) * Random::Range(TiltMinAngle, TiltMaxAngle));
}

// --- upkeep ---

void InfiniteClimb::OnLateUpdate() {
    if (!_playerTransform) return;
    // Shown cups are kept up in every phase; moving walls and cups is left to play, or to a scene
    // without a GameLoop. Refitting comes before recycling, so recycled cups are stacked on a top
    // that already suits the rope.
    ShowNextRing(false);
    const GameLoop* loop = GameLoop::Current();
    if (loop && loop->State() != E_PHASE::PLAYING) return;
    FollowWalls();
    FitRingsToRope();
    RecycleRings();
}

void InfiniteClimb::ShowNextRing(bool instant) {
    engine::GameObject* player = _playerTransform.Get();
    const RopeGun* rope = Rope();
    const bool flying = rope && rope->IsBodyFlying();
    WallRing* seat = rope && rope->IsSeated() ? rope->LastSeat() : nullptr;

    // While the creature flies, the target stays what it was at the launch.
    if (!flying || !_nextRing) {
        // From a seat, anything more than 0.01 above it can be next. Without one the creature's
        // own height counts, with 0.6 to spare, so a cup level with it is not taken for the next.
        const float base = seat ? PositionOf(*seat).y + SeatMargin
                                : (player ? player->transform().Position().y : 0) + FreeMargin;
        WallRing* next = nullptr;
        for (const Cup& c : _ringTransforms) {
            WallRing* cup = c.ring.Get();
            if (!cup || cup == seat || PositionOf(*cup).y <= base) continue;
            if (!next || PositionOf(*cup).y < PositionOf(*next).y) next = cup;
        }
        _nextRing = next;
    }

    // Cups above the next one stay hidden, and if there is no next one all are shown. The small
    // slack keeps the next cup itself on the shown side of the comparison.
    const float limit = _nextRing ? PositionOf(*_nextRing).y + ShowSlack : Infinite;
    for (const Cup& c : _ringTransforms) {
        WallRing* cup = c.ring.Get();
        if (!cup) continue;
        const float y = PositionOf(*cup).y;
        cup->SetShown(y <= limit, instant);
        // Used marks change only while the creature is seated; in between they stay as the last
        // seat left them.
        if (seat) cup->SetUsed(cup != seat && y < PositionOf(*seat).y);
        cup->SetSeated(cup == seat);
    }
}

void InfiniteClimb::FollowWalls() {
    const float y = _playerTransform->transform().Position().y;
    // The camera looks well ahead of a creature in flight: the walls must reach past its view
    // too, not only keep their margin around the creature.
    float viewLow = Infinite;
    float viewHigh = -Infinite;
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Rect view = camera->WorldViewBounds();
        viewLow = view.y;
        viewHigh = view.y + view.height;
    }
    for (const WallSpan& span : _wallTransforms) {
        engine::GameObject* wall = span.wall.Get();
        if (!wall) continue;
        engine::Vec3 at = wall->transform().Position();
        const bool keepsCreature =
            y > at.y + span.low + WallKeep && y < at.y + span.high - WallKeep;
        // Without a camera the view is still at its infinite starting values and this test passes,
        // so the margin around the creature decides alone.
        const bool coversView = viewLow >= at.y + span.low && viewHigh <= at.y + span.high;
        if (keepsCreature && coversView) continue;
        // The creature ends up a little below the wall's middle, with more wall ahead.
        at.y = y + WallLead - (span.low + span.high) / 2;
        wall->transform().SetPosition(at);
    }
}

void InfiniteClimb::FitRingsToRope() {
    if (_ringTransforms.empty()) return;
    const float reach = ReachNow();
    // A heavier flight or a weaker lift or bounce can put cups out of reach as well, and so
    // can a rope shortened too little to move the reach much: it launches slower all the same.
    const RopeGun* rope = Rope();
    const std::optional<ShotTuning> tuning =
        rope ? std::optional<ShotTuning>({rope->MaxLength(), rope->FlightGravity(),
                                          rope->ShotLift(), rope->BounceRetention()})
             : std::nullopt;
    // Most frames end here. A reach that moved by less than 0.05 is let pass only if the tuning is
    // exactly the same too.
    if (_fitReach > 0 && std::fabs(reach - _fitReach) < RefitStep && tuning == _fitTuning) return;
    // The fields were proven for the rope as it was; they are proven again once the cups
    // stand where this rope needs them.
    ClimbObstacles* obstacles = _obstacles.Get();
    if (_fitReach > 0 && obstacles) obstacles->ProveAgain();
    _fitReach = reach;
    _fitTuning = tuning;

    // The pairs below are neighbours in this list, so it has to be in order of height, which
    // recycling breaks. Records whose cup is gone sink to the front and are skipped there.
    std::stable_sort(_ringTransforms.begin(), _ringTransforms.end(),
                     [](const Cup& a, const Cup& b) {
                         const float ya = a.ring ? PositionOf(*a.ring).y : -Infinite;
                         const float yb = b.ring ? PositionOf(*b.ring).y : -Infinite;
                         return ya < yb;
                     });
    const float limit =
        (_playerTransform ? _playerTransform->transform().Position().y : 0) + FitAbove;
    // Starts from the highest cup no more than 1.2 above the creature. That cup stays put, and so
    // do those below it, so the one the creature hangs on is not pulled away.
    size_t start = 0;
    for (size_t i = 0; i < _ringTransforms.size(); ++i) {
        const WallRing* cup = _ringTransforms[i].ring.Get();
        if (cup && PositionOf(*cup).y <= limit) start = i;
    }
    KeepShotCheck();

    for (size_t i = start; i + 1 < _ringTransforms.size(); ++i) {
        const WallRing* lower = _ringTransforms[i].ring.Get();
        WallRing* upper = _ringTransforms[i + 1].ring.Get();
        if (!lower || !upper) continue;
        const Vec2 a = HomeOf(*lower);
        const Vec2 b = HomeOf(*upper);
        const float e = Vec2::Distance(a, b);
        if (e < MinPairDistance) continue;
        // A wall-bank landing is never pulled; one the rope can no longer reach past its
        // cushion is placed anew.
        if (const std::optional<Vec2>& cushion = _ringTransforms[i + 1].cushion) {
            ShotCheck::Fields fields;
            fields.cream = a + *cushion;
            if (ShotCheck::Reaches(a, b, ShotCheck::MinShots, fields)) continue;
            PlaceAgainAbove(i);
            return;
        }
        // At a reach of 7 and a distance of 8 the first share is 0.875; if the shot fails, 0.814
        // and 0.757 follow. Shrinking stops once the rise would be 3.68 or less, so cups are not
        // pressed together without end.
        float f = std::min(reach / e, 1.f);
        bool proven = false;
        for (int k = 0; k < FitTries; ++k) {
            if ((b.y - a.y) * f <= FitLowRise) break;
            if (CanReach(a, a + (b - a) * f)) {
                proven = true;
                break;
            }
            f *= FitShrink;
        }
        const Vec2 moved = a + (b - a) * f;
        // Pulled in along the line, a cup may still be out of reach (the pairs above shift
        // with every pulled cup); then the course from here up is placed anew for this rope.
        if (!proven && !CanReach(a, moved)) {
            // Returns at once, since PlaceAgainAbove has then placed the whole rest of the course.
            PlaceAgainAbove(i);
            return;
        }
        // A swaying cup is moved with its home, so it keeps swaying round the new place and
        // the next pair starts from there.
        if (f < FitKeep) CupMover::MoveHome(upper->transform(), moved);
    }
}

void InfiniteClimb::PlaceAgainAbove(size_t index) {
    // Goes upwards, because each cup is placed from the two below it, which must already stand in
    // their new places.
    for (size_t k = index + 1; k < _ringTransforms.size(); ++k) {
        WallRing* lower = _ringTransforms[k - 1].ring.Get();
        if (!lower) continue;
        PlaceAgain(_ringTransforms[k], *lower,
                   k >= 2 ? _ringTransforms[k - 2].ring.Get() : nullptr);
    }
}

void InfiniteClimb::PlaceAgain(Cup& cup, WallRing& lower, WallRing* below) {
    WallRing* ring = cup.ring.Get();
    if (!ring) return;
    const Vec2 from = HomeOf(lower);
    const std::optional<Vec2> before = below ? std::optional<Vec2>(HomeOf(*below)) : std::nullopt;
    Jump jump;
    std::optional<Vec2> cushion;
    // FieldsTo(&lower) gives the fields on the jump into the lower cup, so that a new cushion is
    // also checked against what already stands there.
    const Vec2 position = PlaceNext(from, before, jump, cushion, FieldsTo(&lower));
    // What the obstacles hold for this cup goes before HandOffGap adds the new gap. TiltCup comes
    // last, as it asks about the section just added.
    if (ClimbObstacles* obstacles = _obstacles.Get()) obstacles->RemoveRing(ring);
    ring->transform().SetPosition({position.x, position.y, 0});
    cup.tier = jump.tier;
    cup.jump = jump;
    cup.cushion = cushion;
    HandOffGap(&lower, *ring, jump, cushion, below);
    TiltCup(*ring, from, jump, cushion.has_value());
}

ShotCheck::Fields InfiniteClimb::FieldsTo(const WallRing* cup) const {
    const ClimbObstacles* obstacles = _obstacles.Get();
    return obstacles ? obstacles->FieldsTo(cup) : ShotCheck::Fields{};
}

void InfiniteClimb::HandOffGap(WallRing* previous, WallRing& cup, const Jump& jump,
                               std::optional<Vec2> cushion, WallRing* below) {
    ClimbObstacles* obstacles = _obstacles.Get();
    if (!obstacles || !previous) return;
    // The cushion is asked about first: a banked landing needs its blocker whatever AllowsObstacle
    // says. A jump that has neither stays empty.
    if (cushion) {
        obstacles->AddBlocker(previous, &cup, *cushion, below);
    } else if (AllowsObstacle(jump)) {
        obstacles->AddSegment(previous, &cup, below);
    }
}

void InfiniteClimb::RecycleRings() {
    if (_ringTransforms.empty() || !_playerTransform) return;
    const Vec2 creature = _playerTransform->transform().Position().xy();

    // The two highest cups are the from and before of the first cup recycled.
    WallRing* top = nullptr;
    WallRing* second = nullptr;
    for (const Cup& c : _ringTransforms) {
        WallRing* cup = c.ring.Get();
        if (!cup) continue;
        if (!top || PositionOf(*cup).y > PositionOf(*top).y) {
            second = top;
            top = cup;
        } else if (!second || PositionOf(*cup).y > PositionOf(*second).y) {
            second = cup;
        }
    }

    for (Cup& c : _ringTransforms) {
        WallRing* cup = c.ring.Get();
        if (!cup || !top) continue;
        const Vec2 at = PositionOf(*cup);
        // With the creature at 100, a cup at 71 is taken and one at 73 stays.
        if (!(at.y < creature.y - RecycleBelow) || Vec2::Distance(at, creature) < RecycleClear) {
            continue;
        }
        PlaceAgain(c, *top, second);
        // Hidden at once, so the cup does not appear at the top before ShowNextRing lets it.
        cup->SetShown(false, true);
        // Each recycled cup becomes the new top, so several taken in one frame stack up in order
        // instead of sharing one place.
        second = top;
        top = cup;
    }
}

}  // namespace plimo
