#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "course/BounceKind.h"
#include "course/JumpTier.h"
#include "engine/SeededRandom.h"

namespace plimo {

// The stream of jumps the course builder places, drawn from hand-made climb segments: a
// difficulty curve that rises with height picks how hard the next segment is, a weighted order
// that avoids the last two picks chooses which, mirrored at random; a hard segment is always
// followed by a resting one.
class ClimbPattern {
  public:
    struct Step {
        JumpTier tier = JumpTier::Easy;
        BounceKind bounce = BounceKind::None;
    };

    struct Segment {
        std::string_view id;
        std::string_view name;
        int difficulty = 0;  // 0 rest, 1 normal, 2 hard
        std::vector<Step> steps;
        // The x of the cup the segment starts from, then of the cup each step lands in
        // (unmirrored); empty when the segment places freely.
        std::vector<float> anchors;
        float minHeight = 0;
        int weight = 1;
        float columnGap = MinColumnGap;
        // 1-based step numbers after which an obstacle may stand; empty when none is listed.
        std::vector<int> obstacles;
        float ropeMin = 0;

        bool Anchored() const { return !anchors.empty(); }
        bool ObstacleOK(int step) const;
    };

    struct Jump {
        JumpTier tier = JumpTier::Easy;
        std::string_view segment;
        bool resting = false;
        int segmentIndex = -1;  // -1: belongs to no segment
        int step = 0;
        int mirror = 1;

        const Segment& Of() const;
        bool Anchored() const;
        BounceKind Bounce() const;
        float Anchor() const;
        float ColumnGap() const;
        bool ObstacleOK() const;
        bool HasNext() const;
        Jump NextInSegment() const;
    };

    // A fraction of the rope's reach, low to high.
    struct Span {
        float lo = 0;
        float hi = 0;
    };

    // Offsets of a wall-bank landing from the cup jumped from: the cup, then the cushion.
    struct Shape {
        float dx = 0;
        float dy = 0;
        float cushionDx = 0;
        float cushionDy = 0;
    };

    using CanStart = std::function<bool(const Jump&)>;

    // The least sideways distance of a cup from the cup two below it; only a wall-bank step
    // may come closer.
    static constexpr float MinColumnGap = 1.6f;
    static constexpr float StartRope = 16;
    static constexpr float LongRope = 20;
    static constexpr int EndedStep = 1073741823;

    explicit ClimbPattern(int seed);

    // The next jump from a cup at course height `height`; a new segment starts first when the
    // current one is used up. `canStart` tests the first jump of anchored candidates.
    Jump Next(float height, const CanStart& canStart = nullptr);
    // Abandons the current segment: the next call starts a new one.
    void EndSegment() { _step = EndedStep; }
    float Rope() const { return _rope; }
    void SetRope(float rope) { _rope = rope; }

    static const std::vector<Segment>& Segments();
    static Span Band(JumpTier tier);
    static float Aim(JumpTier tier);
    static Shape BounceShape(BounceKind kind);
    static int DrawDifficulty(float height, double roll);
    // The segments of that difficulty open at this height and rope, in a weighted random
    // order, leaving out `recent` unless nothing else is open.
    static std::vector<int> Order(float height, int difficulty,
                                  std::optional<std::span<const int>> recent, float rope,
                                  engine::SeededRandom& random);
    static Jump At(int segment, int step, int mirror, bool resting);
    // One segment on its own, away from any cursor.
    static int Pick(float height, int last, bool rest, engine::SeededRandom& random);

  private:
    void Begin(float height, const CanStart& canStart);

    engine::SeededRandom _random;
    std::vector<int> _recent;
    int _segment = -1;
    int _step = 0;
    int _mirror = 1;
    bool _resting = false;
    bool _restNext = false;
    float _rope = StartRope;
};

}  // namespace plimo
