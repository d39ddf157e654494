/*
 * Chooses, places and looks after the obstacles in the gaps of the climb. A gap offered to
 * AddSegment runs through PickKind and Fits, becomes a Section, and Build turns that into an
 * engine object; AddBlocker skips the choice and brings its own cushion. The section list is the
 * shared state: its records hold the cups, the random phase and the cup positions of the last
 * build, so a gap can be built again later from the same data. Initialize has to come first, since
 * without the visuals nothing is added. Each late update first drops dead and distant sections and
 * then lets KeepProven rebuild or hide those whose jumps changed.
 */
#include "course/ClimbObstacles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "course/CreamCushion.h"
#include "course/CupMover.h"
#include "course/DessertArt.h"
#include "course/LidCup.h"
#include "course/MeltingCup.h"
#include "course/MovingLaser.h"
#include "course/ObstacleVisuals.h"
#include "course/RollcakeBar.h"
#include "course/ShotCheck.h"
#include "course/SugarWind.h"
#include "course/SyrupPool.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/Random.h"
#include "run/PlayerHealth.h"
#include "run/WallRing.h"

namespace plimo {
namespace {

using engine::Mathf;
using engine::Vec2;
using Kind = ClimbObstacles::Kind;

// Floor for the height at which difficulty reaches 1; it keeps the division in AddSegment away
// from zero however low that height is set.
constexpr float MinFullHeight = 50;
constexpr float CreamSide = 4.1f;
constexpr float CreamClear = 1.65f;
constexpr float SyrupSide = 3.2f;
constexpr float SyrupBand = 1.3f;
constexpr float WindBand = 0.6f;
constexpr float RollcakeSide = 3.67f;
// Larger than RollcakeHalf (1.45) by 0.2, so a bar turned to any angle keeps that much air to the
// cups.
constexpr float RollcakeClear = 1.6500001f;
constexpr std::array<float, 5> RollcakeOffsets{0, -1.4f, 1.4f, -2.6f, 2.6f};
constexpr float RollcakeBaseSpeed = 55;
constexpr float RollcakeSpeedPerDifficulty = 40;
constexpr Vec2 CupHalf{1.625f, ClimbObstacles::CupBottom};
// Half of SeatedTop: the seated box is centred this far above the lower cup's position, so it runs
// from the cup's y up to y + 1.932.
constexpr float SeatedHalfHeight = 0.9660184f;
constexpr Vec2 SeatedHalf{1.012f, SeatedHalfHeight};
// A squared distance: a cup counts as moved beyond about 0.032 units.
constexpr float MovedSq = 0.001f;

// Circle against an axis-aligned box with centre k and half size h. The first test throws out what
// is far off along one axis; the rest measures to the nearest corner or edge. With half size 1 by
// 1, radius 1 and a centre 1.8 away on both axes, the corner distance squared is 0.64 + 0.64 =
// 1.28, more than 1, so it misses. Exact touching counts as a hit.
bool Misses(Vec2 p, float radius, Vec2 k, Vec2 h) {
    const float dx = std::fabs(p.x - k.x);
    const float dy = std::fabs(p.y - k.y);
    if (dx > h.x + radius || dy > h.y + radius) return true;
    const float ex = std::max(dx - h.x, 0.f);
    const float ey = std::max(dy - h.y, 0.f);
    return ex * ex + ey * ey > radius * radius;
}

Vec2 PositionOf(const WallRing& ring) {
    return ring.transform().Position().xy();
}

}  // namespace

ClimbObstacles::ClimbObstacles() {
    _sections.reserve(SectionCapacity);
}

// Defined here and not in the header because the unique_ptr needs the full ObstacleVisuals type to
// destroy it, and the header only declares that class.
ClimbObstacles::~ClimbObstacles() = default;

std::string_view ClimbObstacles::NameOf(Kind kind) {
    switch (kind) {
        case Kind::Saw:
            return "Saw";
        case Kind::Laser:
            return "Laser";
        case Kind::Rock:
            return "Rock";
        case Kind::MovingCup:
            return "MovingCup";
        case Kind::MeltingCup:
            return "MeltingCup";
        case Kind::Cream:
            return "Cream";
        case Kind::Syrup:
            return "Syrup";
        case Kind::Wind:
            return "Wind";
        case Kind::Rollcake:
            return "Rollcake";
        case Kind::LidCup:
            return "LidCup";
    }
    // Reached only by a value outside the enum, as the switch covers all its names.
    return "Obstacle";
}

bool ClimbObstacles::IsCupKind(Kind kind) {
    return kind == Kind::MovingCup || kind == Kind::MeltingCup || kind == Kind::LidCup;
}

float ClimbObstacles::GapLow(Vec2 from) {
    return from.y + SeatedTop + CupAir;
}

float ClimbObstacles::GapHigh(Vec2 to) {
    return to.y - CupBottom - CupAir;
}

float ClimbObstacles::BarLow(Vec2 from) {
    return from.y + SeatedTop + BarHalf + BarAir;
}

float ClimbObstacles::BarHigh(Vec2 to) {
    return to.y - CupBottom - BarHalf - BarAir;
}

// With the margins added up, the cups must stand about 3.997 apart in height (1.932 + 1.065 +
// twice 0.3 + twice 0.2).
bool ClimbObstacles::BarFits(Vec2 from, Vec2 to) {
    return BarHigh(to) >= BarLow(from);
}

// The middle of the room left for the bar. Cups at y 0 and 6 give 2.432 to 4.435, so the bar sits
// at about 3.434. If the limits cross, the result falls back to the low one.
float ClimbObstacles::BarY(Vec2 from, Vec2 to) {
    const float low = BarLow(from);
    return (low + std::max(low, BarHigh(to))) / 2;
}

bool ClimbObstacles::Clear(Vec2 p, float radius, Vec2 from, Vec2 to) {
    return Misses(p, radius, to, CupHalf) && Misses(p, radius, from, CupHalf) &&
           Misses(p, radius, {from.x, from.y + SeatedHalfHeight}, SeatedHalf);
}

// Reads the live components and not the section's kind, so a hidden or unbuilt section adds
// nothing to a flight. A laser, a roll-cake or a changed cup leaves the fields empty too.
ShotCheck::Fields ClimbObstacles::FieldsOf(const Section& section) {
    ShotCheck::Fields fields;
    const engine::GameObject* root = section.root.Get();
    if (!root || !root->ActiveInHierarchy()) return fields;
    const Vec2 at = root->transform().Position().xy();
    if (root->GetComponent<CreamCushion>()) fields.cream = at;
    if (root->GetComponent<SyrupPool>()) fields.syrup = at;
    if (const SugarWind* wind = root->GetComponent<SugarWind>()) {
        fields.wind = ShotCheck::Wind{at.y, wind->Direction()};
    }
    return fields;
}

// The answer comes from the last section in the list that ends at the ring; sections are not
// merged.
ShotCheck::Fields ClimbObstacles::FieldsTo(const WallRing* ring) const {
    ShotCheck::Fields fields;
    if (!ring) return fields;
    for (const Section& section : _sections) {
        if (section.to == ring) fields = FieldsOf(section);
    }
    return fields;
}

// Uses the cups' home positions, so the result does not hang on where a moving cup happens to be.
// An empty `at` means there is no jump below to protect.
ClimbObstacles::Below ClimbObstacles::BelowOf(const WallRing* from, const WallRing* below) const {
    Below jump;
    // A cup moved to the top of the course since is no longer the one below.
    if (!from || !below) return jump;
    const Vec2 at = CupMover::HomeOf(below->transform());
    if (!(at.y < CupMover::HomeOf(from->transform()).y)) return jump;
    jump.at = at;
    jump.fields = FieldsTo(from);
    return jump;
}

bool ClimbObstacles::LeavesBelow(Vec2 from, const ShotCheck::Fields& added, const Below& below) {
    // The simulator flies one field of a sort; two of a sort in one flight are left out.
    return !below.at ||
           ShotCheck::Reaches(*below.at, from, ShotCheck::MinShots, below.fields, added);
}

// Empty fields pass at once, and so does a section that has lost a cup, since there is no jump
// left to judge.
bool ClimbObstacles::Holds(const Section& section) const {
    const ShotCheck::Fields fields = FieldsOf(section);
    if (fields.Empty()) return true;
    const WallRing* from = section.from.Get();
    const WallRing* to = section.to.Get();
    if (!from || !to) return true;
    const Vec2 a = CupMover::HomeOf(from->transform());
    const Vec2 b = CupMover::HomeOf(to->transform());
    return ShotCheck::Reaches(a, b, ShotCheck::MinShots, fields) &&
           LeavesBelow(a, fields, BelowOf(from, section.below.Get()));
}

// --- lifecycle ---

void ClimbObstacles::Initialize(engine::GameObject* levelRoot, engine::GameObject* player) {
    // The reference stays empty without a player; the height-based dropping in OnLateUpdate is
    // then skipped.
    _player = player ? player->GetComponent<PlayerHealth>() : nullptr;
    _startY = player ? player->transform().Position().y : 0;
    _nextHeight = _firstHeight;
    _visuals = std::make_unique<ObstacleVisuals>();
    DessertArt::LoadCourseArt();
    _root = engine::GameObject::Create("Obstacles", levelRoot);
}

void ClimbObstacles::OnDestroy() {
    // Cup features sit on the course's cups, not under the obstacle root, so destroying the root
    // would leave them behind. They are detached one by one first.
    for (Section& section : _sections) {
        if (CupFeature* feature = section.cupFeature.Get()) {
            feature->Detach();
            engine::Objects::Destroy(feature);
        }
    }
    _sections.clear();
    if (engine::GameObject* root = _root.Get()) engine::Objects::Destroy(root);
    if (_visuals) _visuals->Dispose();
}

// --- choosing ---

void ClimbObstacles::AddSegment(WallRing* from, WallRing* to, WallRing* below) {
    if (!_visuals || !from || !to) return;
    const Vec2 a = PositionOf(*from);
    const Vec2 b = PositionOf(*to);
    const float height = (a.y + b.y) / 2 - _startY;
    // A gap that comes too early is passed over without touching _nextHeight, so the next one is
    // measured against the same limit.
    if (height < _nextHeight) return;
    const Kind kind = PickKind(height, a, b, BelowOf(from, below));
    const float difficulty =
        Mathf::Clamp01(height / std::max(_fullDifficultyHeight, MinFullHeight));
    // Saw stands for "nothing fits": no section is made, yet the spacing below still moves on, so
    // such a gap uses up its turn.
    if (kind != Kind::Saw) {
        Section section;
        section.from = from;
        section.to = to;
        section.below = below;
        section.kind = kind;
        section.difficulty = difficulty;
        // Kept in the section so that a rebuild gives the wind or the roll-cake the same direction
        // again.
        section.phase = engine::Random::Range(0.f, 2 * Mathf::PI);
        _sections.push_back(section);
        // Build gets the element inside the vector, because it writes the root, positions and cup
        // feature back into it.
        Build(_sections.back());
        _introduced.insert(kind);
        _lastKind = kind;
    }
    // Spacing shrinks from 13 to 6 as difficulty goes from 0 to 1. At height 160 of 320 difficulty
    // is 0.5, so the next obstacle may come from 160 + 13 - 3.5 = 169.5.
    _nextHeight = height + _initialSpacing + difficulty * (_minimumSpacing - _initialSpacing);
}

// Leaves _nextHeight and _lastKind alone, so a wall-bank cushion does not delay or steer the
// ordinary picks. It does mark cream as shown.
void ClimbObstacles::AddBlocker(WallRing* from, WallRing* to, Vec2 offset, WallRing* below) {
    if (!_visuals || !from || !to) return;
    Section section;
    section.from = from;
    section.to = to;
    section.below = below;
    section.kind = Kind::Cream;
    section.phase = engine::Random::Range(0.f, 2 * Mathf::PI);
    section.block = offset;
    _sections.push_back(section);
    Build(_sections.back());
    _introduced.insert(Kind::Cream);
}

Kind ClimbObstacles::PickKind(float height, Vec2 from, Vec2 to) {
    return PickKind(height, from, to, Below{});
}

// Candidates keep the order of Unlocks, so the first one not yet shown wins without a draw. At
// height 70 with laser and moving cup already shown, cream (from 62) is returned if it fits. The
// place found here is dropped; Build works it out again.
Kind ClimbObstacles::PickKind(float height, Vec2 from, Vec2 to, const Below& below) {
    std::vector<Kind> candidates;
    candidates.reserve(Unlocks.size());
    Vec2 place;
    for (const Unlock& unlock : Unlocks) {
        if (unlock.height <= height && Fits(unlock.kind, from, to, below, place)) {
            candidates.push_back(unlock.kind);
        }
    }
    if (candidates.empty()) return Kind::Saw;
    for (Kind kind : candidates) {
        if (!_introduced.contains(kind)) return kind;
    }
    // Avoids the same kind twice running, but only when another one is left to draw from.
    if (candidates.size() >= 2) std::erase(candidates, _lastKind);
    return candidates[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// Judges the gap on its own, with no jump below to keep open.
bool ClimbObstacles::Fits(Kind kind, Vec2 from, Vec2 to, Vec2& place) const {
    return Fits(kind, from, to, Below{}, place);
}

// Syrup and wind change every shot through their band, so they also have to leave the cup
// reachable with the field in place.
bool ClimbObstacles::Fits(Kind kind, Vec2 from, Vec2 to, const Below& below, Vec2& place) const {
    const float a = GapLow(from);
    const float b = GapHigh(to);
    // The middle of the free height, or its low end when the cups leave none. `place` is written
    // even when the answer is false, so it means something only after true.
    place = {0, (a + std::max(a, b)) / 2};
    const float c = (from.x + to.x) / 2;
    switch (kind) {
        case Kind::Laser:
            return BarFits(from, to);
        case Kind::Cream: {
            // Each spot is tried on the upper cup's side first, then mirrored. With cups at x 0
            // and 2 the middle is 1, so the tries are 3.2, -1.2, 3.8, -1.8, then 4.2 clamped to
            // 4.1, and -2.2.
            const float side = to.x >= from.x ? 1.f : -1.f;
            // Declared outside the loops so that one list is handed to every LeavesWay call for
            // this gap.
            std::optional<ShotCheck::ShotList> open;
            for (const Vec2 spot : CreamSpots) {
                for (const float d : {side, -side}) {
                    const Vec2 p{Mathf::Clamp(c + spot.x * d, -CreamSide, CreamSide),
                                 (from.y + to.y) / 2 + spot.y};
                    ShotCheck::Fields added;
                    added.cream = p;
                    if (Clear(p, CreamClear, from, to) &&
                        ShotCheck::LeavesWay(from, to, p, ShotCheck::BesideKeeps, open) &&
                        LeavesBelow(from, added, below)) {
                        place = p;
                        return true;
                    }
                }
            }
            return false;
        }
        case Kind::Syrup: {
            place.x = Mathf::Clamp(c, -SyrupSide, SyrupSide);
            if (b - a < SyrupBand) return false;
            ShotCheck::Fields fields;
            fields.syrup = place;
            return ShotCheck::Reaches(from, to, ShotCheck::MinShots, fields) &&
                   LeavesBelow(from, fields, below);
        }
        case Kind::Wind: {
            // Both directions are tested because Build takes the direction from the section's
            // phase, which is not known here.
            if (b - a < WindBand) return false;
            // Either way the wind may blow, the cup stays reachable.
            for (const float direction : {-1.f, 1.f}) {
                ShotCheck::Fields fields;
                fields.wind = ShotCheck::Wind{place.y, direction};
                if (!ShotCheck::Reaches(from, to, ShotCheck::MinShots, fields) ||
                    !LeavesBelow(from, fields, below)) {
                    return false;
                }
            }
            return true;
        }
        case Kind::Rollcake:
            // The middle is tried first, then further out on both sides. Only the distance to the
            // cups and the seated creature is tested, not the shots.
            for (const float offset : RollcakeOffsets) {
                const Vec2 p{Mathf::Clamp(c + offset, -RollcakeSide, RollcakeSide), place.y};
                if (Clear(p, RollcakeClear, from, to)) {
                    place = p;
                    return true;
                }
            }
            return false;
        // These put no body into the gap, so there is no room to test.
        case Kind::MovingCup:
        case Kind::MeltingCup:
        case Kind::LidCup:
        case Kind::Rock:
            return true;
        case Kind::Saw:
            return false;
    }
    return false;
}

bool ClimbObstacles::HasSectionTo(const WallRing* ring) const {
    return ring && std::any_of(_sections.begin(), _sections.end(),
                               [ring](const Section& s) { return s.to == ring; });
}

void ClimbObstacles::RemoveRing(const WallRing* ring) {
    if (!ring) return;
    // Runs backwards because RemoveAt erases from the list. A section that only has the ring as
    // its `below` stays, and is from then on judged without that jump.
    for (size_t i = _sections.size(); i-- > 0;) {
        if (_sections[i].from == ring || _sections[i].to == ring) {
            RemoveAt(i);
        } else if (_sections[i].below == ring) {
            _sections[i].below.Reset();
        }
    }
}

// --- building ---

void ClimbObstacles::Build(Section& section) {
    // The old object goes before the cups are checked, so a section with a missing cup ends up
    // without a root. The cup feature is left on its cup.
    if (engine::GameObject* old = section.root.Get()) {
        old->SetActive(false);
        engine::Objects::Destroy(old);
    }
    section.root.Reset();
    WallRing* from = section.from.Get();
    WallRing* to = section.to.Get();
    if (!from || !to || !_visuals) return;
    section.fromPosition = CupMover::HomeOf(from->transform());
    section.toPosition = CupMover::HomeOf(to->transform());
    const Vec2 a = section.fromPosition;
    const Vec2 b = section.toPosition;
    const float mid = (a.y + b.y) / 2;

    Vec2 place;
    bool fits = true;
    if (section.block) {
        // The offset counts from the lower cup's home position. No Fits test is run here;
        // KeepProven judges the cushion when the cups move or a new proof is asked for.
        place = a + *section.block;
    } else {
        fits = Fits(section.kind, a, b, BelowOf(from, section.below.Get()), place);
    }
    engine::GameObject* root = engine::GameObject::Create(
        std::string(NameOf(section.kind)) + "_" + std::to_string(Mathf::RoundToInt(mid)),
        _root.Get());
    section.root = root;
    // Moved cups may leave no room for what was there; the gap then stays empty.
    if (!fits) {
        // The section stays in the list with its hidden root, so HasSectionTo still reports it,
        // and a later move of its cups gives it another try.
        root->SetActive(false);
        return;
    }
    const Kind kind = section.kind;
    // Only these kinds take a sideways place; the others stand at x 0. The laser has its own
    // height from BarY, since its body needs more room than the plain gap limits allow.
    const bool placed = kind == Kind::Cream || kind == Kind::Syrup || kind == Kind::Rollcake;
    const float y = kind == Kind::Laser ? BarY(a, b) : IsCupKind(kind) ? mid : place.y;
    root->transform().SetPosition({placed ? place.x : 0, y, 0});

    switch (kind) {
        case Kind::Laser:
            root->AddComponent<MovingLaser>()->Configure(*_visuals, section.difficulty,
                                                         _laserDamage, section.phase);
            break;
        case Kind::MovingCup:
        case Kind::MeltingCup:
        case Kind::LidCup: {
            // On a rebuild the feature is already on the cup, and a second one must not be added.
            if (section.cupFeature || !to->IsCup()) break;
            engine::GameObject& cup = to->gameObject();
            CupFeature* feature = nullptr;
            if (kind == Kind::MovingCup) feature = cup.AddComponent<CupMover>();
            if (kind == Kind::MeltingCup) feature = cup.AddComponent<MeltingCup>();
            if (kind == Kind::LidCup) feature = cup.AddComponent<LidCup>();
            feature->Attach(*to);
            section.cupFeature = feature;
            break;
        }
        case Kind::Cream:
            root->AddComponent<CreamCushion>()->Configure();
            break;
        case Kind::Syrup:
            root->AddComponent<SyrupPool>()->Configure();
            break;
        case Kind::Wind:
            root->AddComponent<SugarWind>()->Configure(section.phase < Mathf::PI ? -1.f : 1.f);
            break;
        case Kind::Rollcake: {
            // From 55 to 95 with difficulty, 75 at one half; the phase decides the sign.
            const float speed =
                RollcakeBaseSpeed + RollcakeSpeedPerDifficulty * Mathf::Clamp01(section.difficulty);
            root->AddComponent<RollcakeBar>()->Configure(
                RollcakeHalf, section.phase < Mathf::PI ? -speed : speed, _laserDamage);
            break;
        }
        case Kind::Saw:
        case Kind::Rock:
            break;
    }
}

void ClimbObstacles::RemoveAt(size_t index) {
    Section& section = _sections[index];
    if (CupFeature* feature = section.cupFeature.Get()) {
        // Detach has to come before Destroy, while the feature is still there to let go of its
        // cup.
        feature->Detach();
        engine::Objects::Destroy(feature);
    }
    if (engine::GameObject* root = section.root.Get()) {
        root->SetActive(false);
        engine::Objects::Destroy(root);
    }
    // The reference `section` is no longer valid after this.
    _sections.erase(_sections.begin() + static_cast<std::ptrdiff_t>(index));
}

// The dropping has to come before KeepProven, which follows the cup references without testing
// them. With the creature at y 100, a section goes once its upper cup is below 68.
void ClimbObstacles::OnLateUpdate() {
    const PlayerHealth* player = _player.Get();
    for (size_t i = _sections.size(); i-- > 0;) {
        const Section& section = _sections[i];
        const WallRing* from = section.from.Get();
        const WallRing* to = section.to.Get();
        if (!from || !to ||
            (player && PositionOf(*to).y < player->transform().Position().y - DropBelow)) {
            RemoveAt(i);
        }
    }
    KeepProven();
}

// Compares with the positions stored by the last Build, so a rebuilt section counts as still
// again. Both cups must exist.
bool ClimbObstacles::Moved(const Section& section) {
    const Vec2 a = CupMover::HomeOf(section.from->transform());
    const Vec2 b = CupMover::HomeOf(section.to->transform());
    return (a - section.fromPosition).SqrMagnitude() > MovedSq ||
           (b - section.toPosition).SqrMagnitude() > MovedSq;
}

void ClimbObstacles::KeepProven() {
    if (!_proveAgain && std::none_of(_sections.begin(), _sections.end(),
                                     [](const Section& s) { return Moved(s); })) {
        return;
    }
    std::vector<Section*> order;
    // The pointers stay valid because the loop below rebuilds sections in place and neither adds
    // nor removes any.
    order.reserve(_sections.size());
    for (Section& section : _sections)
        order.push_back(&section);
    std::stable_sort(order.begin(), order.end(), [](const Section* a, const Section* b) {
        return CupMover::HomeOf(a->from->transform()).y < CupMover::HomeOf(b->from->transform()).y;
    });
    // The cups whose gap below was built anew: the field above such a cup is judged again.
    std::vector<const WallRing*> changed;
    for (Section* section : order) {
        const bool moved = Moved(*section);
        const bool belowChanged =
            std::find(changed.begin(), changed.end(), section->from.Get()) != changed.end();
        if (moved) Build(*section);
        // Say the gap A to B is rebuilt: B is noted, so the gap B to C is judged again. If that
        // one still holds, C is not noted and the gap above it is left alone.
        if (!moved && !_proveAgain && !belowChanged) continue;
        if (!Holds(*section)) {
            // An unmoved field gets one new placement. A moved one was just placed by Build above,
            // and a wall-bank cushion has a fixed offset, so a second Build would change nothing
            // for them.
            if (!moved && !section->block) {
                Build(*section);
            } else if (engine::GameObject* root = section->root.Get()) {
                // A field that no place fits any more, or a wall-bank cushion that would close
                // a jump, is left out: the gap stays empty.
                root->SetActive(false);
            }
        } else if (!moved) {
            continue;
        }
        changed.push_back(section->to.Get());
    }
    // Cleared only after the loop, which reads it for each section.
    _proveAgain = false;
}

}  // namespace plimo
