/*
 * Deals out a course's jumps one at a time from a fixed table of hand-made segments. Next hands
 * over the steps of the current segment and calls Begin when they run out; Begin draws a
 * difficulty for the height, has Order shuffle the segments open there, and takes the first whose
 * opening jump the caller accepts. Both advance the same cursor and the same random stream, so a
 * seed repeats its course only when heights, rope and canStart answers repeat too. A Jump carries
 * its segment's index and looks up anchors, bounce and gap in the table.
 */
#include "course/ClimbPattern.h"

#include <algorithm>
#include <array>

namespace plimo {
namespace {

using Step = ClimbPattern::Step;
using Segment = ClimbPattern::Segment;

constexpr Step E{JumpTier::Easy, BounceKind::None};
constexpr Step N{JumpTier::Normal, BounceKind::None};
constexpr Step H{JumpTier::Hard, BounceKind::None};
constexpr Step BTurn{JumpTier::Normal, BounceKind::Turn};
constexpr Step BFar{JumpTier::Normal, BounceKind::Far};
constexpr Step BHigh{JumpTier::Hard, BounceKind::High};
constexpr Step BOver{JumpTier::Normal, BounceKind::Over};

// Half of MinColumnGap. Jump::ColumnGap lifts it back to 1.6 on steps without a bounce, so it
// takes effect on wall-bank steps alone.
constexpr float NarrowGap = 0.8f;
constexpr float MirrorChance = 0.5;

// The early segments: no anchors, no listed obstacles, open from the start with any rope.
Segment Short(std::string_view name, int difficulty, std::vector<Step> steps) {
    // The values follow the order of Segment's fields, so a field added or moved there must be
    // matched here and in the table rows. The name doubles as the id.
    return {name, name, difficulty, std::move(steps), {}, 0, 1, ClimbPattern::MinColumnGap, {}, 0};
}

struct CurveRow {
    float height;
    float easy;
    float normal;
    float hard;
};

// From each height on, the chances of a rest, normal and hard segment.
constexpr std::array<CurveRow, 4> Curve{{
    {0, 1, 0, 0},
    {50, 0.6f, 0.4f, 0},
    {150, 0.3f, 0.5f, 0.2f},
    {300, 0.2f, 0.4f, 0.4f},
}};

// Counts a weight below 1 as 1, so the total in Order is above zero while a candidate is left.
int WeightOf(const Segment& segment) {
    return std::max(segment.weight, 1);
}

}  // namespace

// --- the segments ---

const std::vector<Segment>& ClimbPattern::Segments() {
    // A segment is known by its place in this table: jumps, _recent and Order hold indices, so
    // moving a row changes what a seed produces. An anchored row needs one more anchor than it has
    // steps, because the first is the cup the segment starts from.
    static const std::vector<Segment> segments = {
        Short("쉬는 계단", 0, {E, E, E}),
        Short("짧은 쉼", 0, {E, E}),
        Short("몸풀기", 1, {E, N, E}),
        Short("지그재그", 1, {N, E, N}),
        Short("보통 연속", 1, {N, N, E}),
        Short("크게 건너기", 2, {E, H, E}),
        Short("오르막 도전", 2, {N, H, E}),
        Short("연속 도전", 2, {E, H, N, H, E}),
        {"rest_short", "숨 고르기", 0, {E, E}, {}, 0, 2, NarrowGap, {}, 0},
        {"rest_weave", "넓은 지그재그", 0, {E, E, E, E}, {}, 0, 3, NarrowGap, {}, 0},
        {"rest_zig", "지그재그 계단", 0, {E, E, E, E}, {}, 0, 3, 0, {}, 0},
        {"n_rhythm",
         "짧게 짧게 길게",
         1,
         {E, E, N, E},
         {-3, 1.85f, -0.88f, 3.85f, 1.11f},
         0,
         3,
         NarrowGap,
         {3},
         0},
        {"n_stone",
         "가운데 징검다리",
         1,
         {N, E, N, E},
         {3.75f, -1.07f, 1.48f, -3.18f, -0.61f},
         0,
         3,
         NarrowGap,
         {1, 3},
         0},
        {"n_lean", "한쪽으로 쏠리기", 1, {E, N, E}, {}, 30, 2, NarrowGap, {2}, 0},
        {"n_tall",
         "높이 뛰기",
         1,
         {N, N, E},
         {-0.34f, 2.84f, -3.62f, -0.07f},
         30,
         2,
         NarrowGap,
         {},
         0},
        {"n_rope",
         "장애물 길",
         1,
         {E, N, E, N},
         {0.12f, -2.3f, 2.99f, 0.31f, -3.83f},
         80,
         2,
         NarrowGap,
         {1, 2, 3, 4},
         0},
        {"h_wall",
         "벽에서 벽으로",
         2,
         {N, H, E},
         {0.2f, -3.01f, 2.88f, -0.07f},
         100,
         3,
         NarrowGap,
         {},
         0},
        {"h_leap",
         "대각 도약",
         2,
         {E, H, E},
         {-0.15f, 2.73f, -3.08f, -0.2f},
         120,
         2,
         NarrowGap,
         {},
         0},
        {"h_double",
         "왕복 두 번",
         2,
         {N, H, E, N, H, E},
         {0.86f, -2.21f, 3.52f, 0.06f, -3.5f, 2.28f, -0.28f},
         150,
         2,
         NarrowGap,
         {},
         0},
        {"h_sky",
         "하늘 사다리",
         2,
         {H, E, H, E},
         {-2.8f, -0.07f, 3.31f, -2.84f, 0.2f},
         150,
         2,
         NarrowGap,
         {},
         0},
        {"h_chain",
         "두 번 도전",
         2,
         {N, H, N, H, E},
         {0.87f, 3.82f, -1.3f, 1.62f, -3.23f, -0.45f},
         200,
         2,
         NarrowGap,
         {},
         0},
        {"s_bolt",
         "번개",
         2,
         {H, N, H, H, E},
         {3, 0.19f, -2.28f, 3.61f, 1.17f, -2.3f},
         300,
         1,
         NarrowGap,
         {},
         0},
        {"s_tower",
         "탑 오르기",
         2,
         {N, H, H, N, N, E},
         {-0.61f, -3.28f, 1.7f, -1.31f, 3.81f, 1.2f, -1.65f},
         300,
         1,
         NarrowGap,
         {},
         0},
        {"b_intro",
         "벽 맞히기",
         1,
         {BTurn, E},
         {-3.11f, 1.39f, -1.09f},
         62,
         4,
         NarrowGap,
         {},
         StartRope},
        {"b_over",
         "벽 찍고 넘기기",
         1,
         {E, BOver, E},
         {-1.2f, 1.98f, -2.52f, -0.02f},
         120,
         1,
         NarrowGap,
         {},
         LongRope},
        {"b_cross",
         "벽 타고 건너기",
         2,
         {E, BFar, BTurn, E},
         {1, -3.39f, 2.61f, -1.89f, 0.55f},
         150,
         3,
         NarrowGap,
         {},
         LongRope},
        {"b_high",
         "벽 맞고 높이",
         2,
         {BHigh, E},
         {-3.29f, 1.21f, -1.21f},
         200,
         3,
         NarrowGap,
         {},
         StartRope},
    };
    return segments;
}

// Takes a 0-based step while the list is 1-based: with {1, 3}, steps 0 and 2 pass. The list counts
// just for anchored segments that are not rests, where an empty one allows nothing. Elsewhere any
// step without a bounce passes, and a bounce step is refused everywhere.
bool ClimbPattern::Segment::ObstacleOK(int step) const {
    const bool bounce = step >= 0 && step < static_cast<int>(steps.size()) &&
                        steps[static_cast<size_t>(step)].bounce != BounceKind::None;
    if (Anchored() && difficulty != 0 && !bounce) {
        return std::find(obstacles.begin(), obstacles.end(), step + 1) != obstacles.end();
    }
    return !bounce;
}

// --- a jump ---

const Segment& ClimbPattern::Jump::Of() const {
    // Does not check the index: -1 would turn into a huge unsigned number, so callers test
    // segmentIndex first.
    return Segments()[static_cast<size_t>(segmentIndex)];
}

bool ClimbPattern::Jump::Anchored() const {
    return segmentIndex >= 0 && Of().Anchored();
}

BounceKind ClimbPattern::Jump::Bounce() const {
    if (segmentIndex < 0) return BounceKind::None;
    const Segment& s = Of();
    if (step < 0 || step >= static_cast<int>(s.steps.size())) return BounceKind::None;
    return s.steps[static_cast<size_t>(step)].bounce;
}

// Reads entry step + 1, since entry 0 is the starting cup, and flips its sign for a mirrored run:
// the first step of n_stone lands at -1.07, or at 1.07 mirrored. It also gives 0 without an
// anchor, so ask Anchored() to tell that from a real 0.
float ClimbPattern::Jump::Anchor() const {
    if (segmentIndex < 0) return 0;
    const std::vector<float>& anchors = Of().anchors;
    const size_t entry = static_cast<size_t>(step + 1);
    return step >= 0 && entry < anchors.size() ? anchors[entry] * static_cast<float>(mirror) : 0;
}

// Lets just a bounce step go below MinColumnGap. In b_intro the first step gets 0.8 and the
// second, a plain one, 1.6; rest_zig lists 0 and still gets 1.6.
float ClimbPattern::Jump::ColumnGap() const {
    if (segmentIndex < 0) return MinColumnGap;
    if (Bounce() != BounceKind::None) return Of().columnGap;
    return std::max(Of().columnGap, MinColumnGap);
}

bool ClimbPattern::Jump::ObstacleOK() const {
    return segmentIndex < 0 || Of().ObstacleOK(step);
}

bool ClimbPattern::Jump::HasNext() const {
    return segmentIndex >= 0 && step + 1 < static_cast<int>(Of().steps.size());
}

// Call it after HasNext() has said yes, because At does not check the step. Mirror and resting
// carry over, so the whole segment stays on one side.
ClimbPattern::Jump ClimbPattern::Jump::NextInSegment() const {
    return At(segmentIndex, step + 1, mirror, resting);
}

// --- the tables ---

ClimbPattern::Span ClimbPattern::Band(JumpTier tier) {
    // The bands meet end to end, so a change to one limit needs the same change in its neighbour.
    switch (tier) {
        case JumpTier::Easy:
            return {0, 0.78f};
        case JumpTier::Normal:
            return {0.78f, 0.9f};
        case JumpTier::Hard:
            return {0.9f, 1.01f};
    }
    return {0, 0.78f};
}

// Each aim must stay inside the Band of its tier: 0.85, for example, lies between 0.78 and 0.9.
float ClimbPattern::Aim(JumpTier tier) {
    switch (tier) {
        case JumpTier::Easy:
            return 0.72f;
        case JumpTier::Normal:
            return 0.85f;
        case JumpTier::Hard:
            return 0.955f;
    }
    return 0.72f;
}

// Over has negative x offsets, so its cup and cushion lie on the opposite side from those of the
// other kinds. None gives all zeros, which is no usable landing.
ClimbPattern::Shape ClimbPattern::BounceShape(BounceKind kind) {
    switch (kind) {
        case BounceKind::Turn:
            return {4.5f, 4.8f, 1.4f, 3.3f};
        case BounceKind::Far:
            return {6, 4.8f, 1.6f, 3};
        case BounceKind::High:
            return {4.3f, 5, 1, 3.6f};
        case BounceKind::Over:
            return {-4.5f, 5, -1.5f, 3.3f};
        case BounceKind::None:
            break;
    }
    return {};
}

// Uses the last row whose height has been reached, so Curve must stay sorted by height. At height
// 150 the shares are 0.3, 0.5 and 0.2: a roll of 0.75 passes 0.3 but not 0.8 and gives 1, while
// 0.9 gives 2.
int ClimbPattern::DrawDifficulty(float height, double roll) {
    const CurveRow* row = &Curve.front();
    for (const CurveRow& r : Curve) {
        if (r.height <= height) row = &r;
    }
    // Scaling the roll by the row's sum means a row need not add up to 1.
    const double s = static_cast<double>(row->easy + row->normal + row->hard) * roll;
    if (s < row->easy) return 0;
    if (s < row->easy + row->normal) return 1;
    // A roll of 1 can get this far in a row without a hard share; it then counts as normal.
    return row->hard > 0 ? 2 : 1;
}

// Draws without putting back: each round picks one candidate by weight, moves it to the result and
// draws again among the rest. Every round takes one number from random, so the count of open
// segments affects all later draws. The result is empty when no segment is open.
std::vector<int> ClimbPattern::Order(float height, int difficulty,
                                     std::optional<std::span<const int>> recent, float rope,
                                     engine::SeededRandom& random) {
    const std::vector<Segment>& segments = Segments();
    auto collect = [&](bool skipRecent) {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
            const Segment& s = segments[static_cast<size_t>(i)];
            if (s.difficulty != difficulty || s.minHeight > height || s.ropeMin > rope) continue;
            // skipRecent is true just when recent holds a value, so the arrow never reads an empty
            // optional.
            if (skipRecent && std::find(recent->begin(), recent->end(), i) != recent->end()) {
                continue;
            }
            out.push_back(i);
        }
        return out;
    };
    std::vector<int> candidates = collect(recent.has_value());
    // When the recent picks are all that is open, a repeat is better than an empty order.
    if (recent && candidates.empty()) candidates = collect(false);

    std::vector<int> order;
    order.reserve(candidates.size());
    while (!candidates.empty()) {
        int total = 0;
        for (int i : candidates)
            total += WeightOf(segments[static_cast<size_t>(i)]);
        int r = random.Next(total);
        size_t pick = 0;
        // Walks the weights until r falls inside one. With weights 3, 1 and 2 and r at 3, the
        // first is passed, leaving 0, and the second is picked. The last candidate is taken
        // without a test, so pick stays in range.
        for (; pick + 1 < candidates.size(); ++pick) {
            const int w = WeightOf(segments[static_cast<size_t>(candidates[pick])]);
            if (r < w) break;
            r -= w;
        }
        order.push_back(candidates[pick]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return order;
}

// Both indices must be valid, as neither is checked. The name is a view of a literal in the table,
// so a kept Jump does not outlive it.
ClimbPattern::Jump ClimbPattern::At(int segment, int step, int mirror, bool resting) {
    const Segment& s = Segments()[static_cast<size_t>(segment)];
    return {s.steps[static_cast<size_t>(step)].tier, s.name, resting, segment, step, mirror};
}

// Assumes StartRope whatever rope a cursor has, and draws from the caller's random. A negative
// last means there is nothing to avoid. A rest skips the difficulty roll and so uses one number
// less.
int ClimbPattern::Pick(float height, int last, bool rest, engine::SeededRandom& random) {
    const int difficulty = rest ? 0 : DrawDifficulty(height, random.NextDouble());
    // The span below only points at this array, which must therefore live until Order returns.
    const std::array<int, 1> recent{last};
    std::optional<std::span<const int>> avoid;
    if (last >= 0) avoid = std::span<const int>(recent);
    const std::vector<int> order = Order(height, difficulty, avoid, StartRope, random);
    return order.empty() ? 0 : order.front();
}

// --- the cursor ---

ClimbPattern::ClimbPattern(int seed) : _random(static_cast<uint64_t>(seed)) {
    // Begin keeps two picks but holds three for a moment before it drops the oldest.
    _recent.reserve(3);
}

ClimbPattern::Jump ClimbPattern::Next(float height, const CanStart& canStart) {
    // EndSegment sets the step far past any segment's length, so an abandoned segment ends up here
    // like a finished one. Height and canStart matter just on such calls.
    if (_segment < 0 ||
        _step >= static_cast<int>(Segments()[static_cast<size_t>(_segment)].steps.size())) {
        Begin(height, canStart);
    }
    const Jump jump = At(_segment, _step, _mirror, _resting);
    ++_step;
    return jump;
}

void ClimbPattern::Begin(float height, const CanStart& canStart) {
    const bool resting = _restNext;
    const int difficulty = resting ? 0 : DrawDifficulty(height, _random.NextDouble());
    int chosen = -1;
    int mirror = 1;
    for (int index : Order(height, difficulty, std::span<const int>(_recent), _rope, _random)) {
        // The draw decides which side is tried first; the other side follows before the next
        // candidate gets its turn. Segments without anchors skip the test.
        const int first = _random.NextDouble() < MirrorChance ? 1 : -1;
        const bool anchored = Segments()[static_cast<size_t>(index)].Anchored();
        for (int m : {first, -first}) {
            if (!canStart || !anchored || canStart(At(index, 0, m, resting))) {
                chosen = index;
                mirror = m;
                break;
            }
        }
        if (chosen >= 0) break;
    }
    if (chosen < 0) {
        // Nothing fits where the course stands: the first pick, unmirrored and untested.
        const std::vector<int> order = Order(height, difficulty, std::nullopt, _rope, _random);
        // This second shuffle may repeat a recent segment. If nothing is open at all, index 0 is
        // used, which is a rest.
        chosen = order.empty() ? 0 : order.front();
        mirror = 1;
    }
    _segment = chosen;
    _step = 0;
    _mirror = mirror;
    _resting = resting;
    // Goes by the segment really chosen. A hard one makes the next Begin skip the roll and ask for
    // difficulty 0, and that rest clears the flag again.
    _restNext = Segments()[static_cast<size_t>(chosen)].difficulty > 1;
    _recent.push_back(chosen);
    if (_recent.size() == 3) _recent.erase(_recent.begin());
}

}  // namespace plimo
