#pragma once

#include <optional>
#include <vector>

#include "course/ClimbPattern.h"
#include "course/JumpTier.h"
#include "course/ShotCheck.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace plimo {

class ClimbObstacles;
class RopeGun;
class WallRing;

// The endless course: a fixed pool of cups laid out once when the run scene starts, then
// recycled one at a time from far below the creature to the top. Each next cup is placed from
// the two below it, by a climb pattern when its jump fits, else by random placement under
// fixed rules, else by a grid search, and is proven reachable with the shot simulator before
// it stays. Every frame it shows the cups up to the next target, keeps the walls around the
// creature and pulls cups into reach when the rope gets shorter.
class InfiniteClimb : public engine::Component {
  public:
    static constexpr float StartCupX = -2.5f;
    static constexpr float StartCupY = 1.3146552f;
    static constexpr float FirstCupX = 2.5f;
    static constexpr float FirstCupRise = 4.6f;
    static constexpr float RingScale = 1.95f;
    static constexpr float RingSideLimit = 3.745f;
    static constexpr float MinRise = 4.6f;
    static constexpr float MaxRise = 7;
    static constexpr float MinShift = 2.2f;
    static constexpr float MinReach = 6.2f;
    static constexpr float MaxReach = 8.6f;
    static constexpr float MinColumnGap = ClimbPattern::MinColumnGap;
    static constexpr float MinTurnDegrees = 18;
    static constexpr float TiltFromHeight = 40;
    static constexpr float TiltMinAngle = 15;
    static constexpr float TiltMaxAngle = 30;
    static constexpr float TiltMinSide = 0.8f;
    static constexpr float WayOnSide = 3.9f;
    static constexpr int ReachTries = 4;
    static constexpr int DefaultRingCount = 28;

    using Jump = ClimbPattern::Jump;

    static InfiniteClimb* Current();

    int FrameOrder() const override { return 100; }
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    // Scene data, set before creation.
    void SetPlayer(engine::GameObject* player) { _playerTransform = player; }
    void SetLevelRoot(engine::GameObject* level) { _levelRootTransform = level; }
    void SetRingCount(int count) { _ringCount = count; }
    // The template every cup is built from; it must make a cup (or get a WallRing added).
    void SetHookObject(engine::Prefab prefab) { _hookObject = std::move(prefab); }

    WallRing* StartCup() const { return _startCup.Get(); }
    // The cup the creature should aim at next.
    WallRing* NextRing() const { return _nextRing.Get(); }
    float Reach() const { return ReachNow(); }
    // The tier of the jump that leads to the cup; none for the start cup or a foreign cup.
    std::optional<JumpTier> TierOf(const WallRing* cup) const;
    bool IsBounce(const WallRing* cup) const;
    std::optional<Jump> JumpOf(const WallRing* cup) const;
    // The cups, lowest first once the rope has been fitted.
    std::vector<WallRing*> Rings() const;

    static bool AllowsObstacle(const Jump& jump);
    // The place of the next cup above `from` (with `before` the cup below it, and
    // `belowFields` what the gap between them puts into the jump up to `from`): the jump used
    // and, for a wall-bank landing, the cushion's offset from `from`.
    engine::Vec2 PlaceNext(engine::Vec2 from, std::optional<engine::Vec2> before, Jump& jump,
                           std::optional<engine::Vec2>& cushion,
                           const ShotCheck::Fields& belowFields = {});
    // Cups placed where no place could be proven reachable (the last resort).
    int UnprovenCount() const { return _unproven; }
    // Hands the rope's current tuning to the shot simulator.
    void KeepShotCheck();
    void ShowNextRing(bool instant);

    static float TurnDegrees(engine::Vec2 before, engine::Vec2 from, engine::Vec2 to);
    // TurnDegrees(before, from, to) >= MinTurnDegrees, mostly without the arc tangent.
    static bool TurnsEnough(engine::Vec2 before, engine::Vec2 from, engine::Vec2 to);
    static float TiltChance(float height);

  private:
    struct Cup {
        engine::Ref<WallRing> ring;
        std::optional<JumpTier> tier;
        std::optional<Jump> jump;
        // A wall-bank landing's cushion, offset from the cup below.
        std::optional<engine::Vec2> cushion;
    };
    struct StartPlace {
        int segmentIndex = -1;
        int mirror = 1;
        engine::Vec2 position;
        std::optional<engine::Vec2> cushion;
    };
    struct Lane {
        float lo = 0;
        float hi = 0;
    };
    // The rope's tuning as the shot simulator flies it.
    struct ShotTuning {
        float length = 0;
        float gravity = 0;
        float lift = 0;
        float bounce = 0;
        bool operator==(const ShotTuning&) const = default;
    };
    struct WallSpan {
        engine::Ref<engine::GameObject> wall;
        // The wall's vertical extent about its own position.
        float low = 0;
        float high = 0;
    };

    RopeGun* Rope() const;
    float RopeLength() const;
    float ReachNow() const;
    bool CanReach(engine::Vec2 from, engine::Vec2 to) const;
    static bool KeepsZigzag(std::optional<engine::Vec2> before, engine::Vec2 from, engine::Vec2 to);
    static bool HasWayOn(engine::Vec2 from, engine::Vec2 at, float reach, float side);
    engine::Vec2 RandomRing(engine::Vec2 from, float reach, std::optional<engine::Vec2> before,
                            JumpTier tier);
    engine::Vec2 RandomRing(engine::Vec2 from, float reach, std::optional<engine::Vec2> before,
                            float& keepsRules, float longest);
    std::optional<engine::Vec2> ReachableRing(engine::Vec2 from, std::optional<engine::Vec2> before,
                                              bool zigzag, float reach) const;
    // `belowFields`: what the gap under `from` puts into the jump from `before`, when known.
    bool PlaceInSegment(const Jump& jump, engine::Vec2 from, std::optional<engine::Vec2> before,
                        const ShotCheck::Fields& belowFields, float reach, bool lookAhead,
                        engine::Vec2& position, std::optional<engine::Vec2>& cushion);
    bool PlaceBounce(const Jump& jump, engine::Vec2 from, std::optional<engine::Vec2> before,
                     const ShotCheck::Fields& belowFields, float reach, bool lookAhead,
                     engine::Vec2& position, std::optional<engine::Vec2>& cushion);
    static Lane LaneOf(float anchor);
    static bool RiseFor(JumpTier tier, engine::Vec2 from, std::optional<engine::Vec2> before,
                        float x, float reach, float columnGap, engine::Vec2& position);
    bool TryCache(const Jump& first, engine::Vec2 from, std::optional<engine::Vec2> before,
                  const ShotCheck::Fields& belowFields, float reach);
    void TiltCup(WallRing& cup, engine::Vec2 from, const Jump& jump, bool bounce);
    WallRing* Spawn(int index, engine::Vec2 position);
    void CollectWalls();
    void BuildCourse();
    void FollowWalls();
    void FitRingsToRope();
    void PlaceAgainAbove(size_t index);
    // Places the cup anew above `lower`, with `below` the cup under that.
    void PlaceAgain(Cup& cup, WallRing& lower, WallRing* below);
    // What the obstacle of the gap up to the cup puts into that jump.
    ShotCheck::Fields FieldsTo(const WallRing* cup) const;
    // The gap below a just placed cup goes to the obstacles: a wall-bank landing's cushion,
    // or an obstacle where the jump allows one.
    void HandOffGap(WallRing* previous, WallRing& cup, const Jump& jump,
                    std::optional<engine::Vec2> cushion, WallRing* below);
    void RecycleRings();
    const Cup* Find(const WallRing* cup) const;

    engine::Ref<engine::GameObject> _playerTransform;
    engine::Ref<engine::GameObject> _levelRootTransform;
    int _ringCount = DefaultRingCount;
    engine::Prefab _hookObject;
    std::vector<WallSpan> _wallTransforms;
    std::vector<Cup> _ringTransforms;
    float _fitReach = -1;
    engine::Ref<ClimbObstacles> _obstacles;
    std::optional<ShotTuning> _fitTuning;
    std::optional<ClimbPattern> _pattern;
    engine::Ref<WallRing> _startCup;
    bool _lastTilted = false;
    std::optional<StartPlace> _startPlace;
    engine::Ref<WallRing> _nextRing;
    mutable engine::Ref<RopeGun> _ropeGun;
    int _unproven = 0;
};

}  // namespace plimo
