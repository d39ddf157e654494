#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "course/ShotCheck.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace plimo {

class CupFeature;
class ObstacleVisuals;
class PlayerHealth;
class WallRing;

// Puts one obstacle into some of the gaps between two consecutive cups: a sweeping laser, a
// moving, melting or lidded cup, a cream cushion, a syrup pool, a sugar wind or a spinning
// roll-cake bar. The course offers every gap it may use and every wall-bank landing, which
// always gets its cushion. Obstacles start a little above the start, come closer together
// with height, unlock kind by kind, show each new kind as soon as it fits, and are tested
// against the two cups so that they touch neither and leave enough shots open, in its own jump
// and in the jump below. A section is rebuilt when one of its cups moves, proven again when the
// rope comes to fly differently, and dropped once it is far below the creature.
class ClimbObstacles : public engine::Component {
  public:
    enum class Kind {
        Saw = 0,  // also "no obstacle" from the picker
        Laser = 1,
        Rock = 2,
        MovingCup = 3,
        MeltingCup = 4,
        Cream = 5,
        Syrup = 6,
        Wind = 7,
        Rollcake = 8,
        LidCup = 9,
    };
    struct Unlock {
        Kind kind;
        float height;
    };
    // In order of preference for a newly shown kind.
    static constexpr std::array<Unlock, 8> Unlocks{{
        {Kind::Laser, 15},
        {Kind::MovingCup, 38},
        {Kind::Cream, 62},
        {Kind::Syrup, 110},
        {Kind::Wind, 135},
        {Kind::Rollcake, 160},
        {Kind::LidCup, 190},
        {Kind::MeltingCup, 220},
    }};
    // Sideways offset toward the upper cup and height offset, from the gap's middle.
    static constexpr std::array<engine::Vec2, 3> CreamSpots{
        {{2.2f, 0.4f}, {2.8f, 0}, {3.2f, -0.6f}}};

    static constexpr float RollcakeHalf = 1.45f;
    static constexpr float SeatedTop = 1.9320368f;
    static constexpr float CupAir = 0.2f;
    static constexpr float BarHalf = 0.3f;
    static constexpr float BarAir = 0.2f;
    static constexpr float CupBottom = 1.0646552f;
    static constexpr float DropBelow = 32;
    static constexpr size_t SectionCapacity = 32;

    struct Section {
        engine::Ref<WallRing> from;
        engine::Ref<WallRing> to;
        engine::Ref<engine::GameObject> root;
        engine::Vec2 fromPosition;
        engine::Vec2 toPosition;
        Kind kind = Kind::Saw;
        float difficulty = 0;
        float phase = 0;
        engine::Ref<CupFeature> cupFeature;
        // The cushion of a wall-bank landing, as an offset from fromPosition.
        std::optional<engine::Vec2> block;
        // The cup under `from`: a field here reaches down into the jump from it as well.
        engine::Ref<WallRing> below;
    };

    static std::string_view NameOf(Kind kind);
    static bool IsCupKind(Kind kind);
    static float GapLow(engine::Vec2 from);
    static float GapHigh(engine::Vec2 to);
    static float BarLow(engine::Vec2 from);
    static float BarHigh(engine::Vec2 to);
    static bool BarFits(engine::Vec2 from, engine::Vec2 to);
    static float BarY(engine::Vec2 from, engine::Vec2 to);
    // The circle (p, radius) touches neither cup nor the creature seated in the lower one.
    static bool Clear(engine::Vec2 p, float radius, engine::Vec2 from, engine::Vec2 to);
    // What a built section puts into a flight: its cushion, syrup pool or wind.
    static ShotCheck::Fields FieldsOf(const Section& section);

    ClimbObstacles();
    ~ClimbObstacles() override;

    int FrameOrder() const override { return 110; }
    void OnLateUpdate() override;
    void OnDestroy() override;

    // Before the course is built.
    void Initialize(engine::GameObject* levelRoot, engine::GameObject* player);
    // A gap the course allows an obstacle in; `below`: the cup under `from`, so that a field
    // here also leaves the jump into `from` open.
    void AddSegment(WallRing* from, WallRing* to, WallRing* below = nullptr);
    // A wall-bank landing: its cushion, offset from the lower cup.
    void AddBlocker(WallRing* from, WallRing* to, engine::Vec2 offset, WallRing* below = nullptr);
    bool HasSectionTo(const WallRing* ring) const;
    void RemoveRing(const WallRing* ring);
    // What the sections ending at the cup put into the jump up to it.
    ShotCheck::Fields FieldsTo(const WallRing* ring) const;
    // The rope flies differently now: at the next upkeep every field is proven again against
    // its jump and the one below, and is placed anew, or left out, where it no longer leaves
    // them open.
    void ProveAgain() { _proveAgain = true; }

    Kind PickKind(float height, engine::Vec2 from, engine::Vec2 to);
    bool Fits(Kind kind, engine::Vec2 from, engine::Vec2 to, engine::Vec2& place) const;

    int ActiveSectionCount() const { return static_cast<int>(_sections.size()); }
    const std::vector<Section>& Sections() const { return _sections; }
    float NextHeight() const { return _nextHeight; }
    float StartY() const { return _startY; }
    Kind LastKind() const { return _lastKind; }
    bool Introduced(Kind kind) const { return _introduced.contains(kind); }
    engine::GameObject* Root() const { return _root.Get(); }

  private:
    // The jump into a gap's lower cup: where it starts, and what its own gap puts into it.
    struct Below {
        std::optional<engine::Vec2> at;
        ShotCheck::Fields fields;
    };

    Below BelowOf(const WallRing* from, const WallRing* below) const;
    Kind PickKind(float height, engine::Vec2 from, engine::Vec2 to, const Below& below);
    bool Fits(Kind kind, engine::Vec2 from, engine::Vec2 to, const Below& below,
              engine::Vec2& place) const;
    void Build(Section& section);
    // A field added between `from` and the cup above also reaches into the jump below `from`;
    // that jump keeps enough shots with it and the fields it already has.
    static bool LeavesBelow(engine::Vec2 from, const ShotCheck::Fields& added, const Below& below);
    // The section's fields, as built, still leave its own jump and the one below it open.
    bool Holds(const Section& section) const;
    // Rebuilds the sections whose cups moved and proves again those whose jumps may have
    // changed, lowest first, so each is judged with the final field below it.
    void KeepProven();
    // A cup of the section rests elsewhere than when it was built.
    static bool Moved(const Section& section);
    void RemoveAt(size_t index);

    float _firstHeight = 15;
    float _fullDifficultyHeight = 320;
    float _initialSpacing = 13;
    float _minimumSpacing = 6;
    float _laserDamage = 1;
    std::vector<Section> _sections;
    std::unique_ptr<ObstacleVisuals> _visuals;
    engine::Ref<PlayerHealth> _player;
    engine::Ref<engine::GameObject> _root;
    float _startY = 0;
    float _nextHeight = 0;
    std::set<Kind> _introduced;
    Kind _lastKind = Kind::Saw;
    bool _proveAgain = false;
};

}  // namespace plimo
