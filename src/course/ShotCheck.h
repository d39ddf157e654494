#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Vec2.h"
#include "run/CupShape.h"
#include "run/RopeGun.h"

namespace plimo {

// A deterministic stand-in for the creature's rope shot, used to prove that a cup can be
// reached from the cup below before the course keeps it. It fires a fixed grid of shots
// (Aims angles x Pulls strengths) from the seat of the lower cup and counts those that fall
// into the mouth of the upper one. The walls, the upper cup's body and rims and an optional
// cream cushion are part of the simulation; the physics world is never asked, only its
// gravity.
//
// Cup positions are cup centres of upright cups at the course's scale.
class ShotCheck {
  public:
    // A shot: aim angle in degrees from straight up (positive to the left), power 0..1.
    struct Shot {
        float angle = 0;
        float power = 0;
        bool operator==(const Shot&) const = default;
    };
    using ShotList = std::vector<Shot>;
    // A sugar wind's band: its middle and which way it blows.
    struct Wind {
        float y = 0;
        float direction = 1;
    };
    // What a gap's obstacle puts into the flight: a cushion, a syrup pool's centre, a wind.
    struct Fields {
        std::optional<engine::Vec2> cream;
        std::optional<engine::Vec2> syrup;
        std::optional<Wind> wind;
        bool Empty() const { return !cream && !syrup && !wind; }
    };

    // The rope's tuning, copied in before every use (the course's KeepShotCheck).
    static inline float RopeLength = 16;
    static inline float GravityMul = 1;
    static inline float ShotLift = 1.28f;
    static inline float Bounce = RopeGun::DefaultBounce;

    static constexpr float GravityScale = RopeGun::DefaultGravityScale;
    static constexpr float Step = RopeGun::TipSimulationStep;
    static constexpr int Aims = 91;
    static constexpr int Pulls = 19;
    // Shares of the open shots an obstacle beside a jump, or a wall-bank cushion, must leave.
    static constexpr float BesideKeeps = 0.6f;
    static constexpr float BounceKeeps = 0.35f;
    static constexpr int MinShots = 6;

    // A cup, about its centre.
    static constexpr float SeatHeight = CupShape::SeatHeight;
    static constexpr float MouthHeight = CupShape::MouthHeight;
    static constexpr float CatchHalfWidth = RopeGun::BaseMouthHalfWidth;
    static constexpr float RimHalfWidth = CupShape::RimHalfWidth;
    static constexpr float RimHeight = CupShape::RimHeight;
    static constexpr float RimRadius = RopeGun::RimPlimoRadius;
    static constexpr float BodyBottom = CupShape::FootY;
    static constexpr float WallX = RopeGun::SideLimit;
    static constexpr float CushionRadius = 1.65f;
    static constexpr float CushionMinSpeed = 16;
    static constexpr float MissFall = RopeGun::MissFall;
    static constexpr float MissTime = RopeGun::MissTime;

    // The fields of two gaps in one flight; none when both hold one of a sort, which the
    // simulator cannot fly together.
    static std::optional<Fields> Both(const Fields& a, const Fields& b);

    // The grid: angle outer (-75..75), power inner (0..1).
    static float AngleAt(int aim);
    static float PowerAt(int pull);

    // The flight's vertical acceleration.
    static float Gravity();
    static engine::Vec2 Launch(float angle, float power);

    // Whether the shot from the cup at `from` lands in the cup at `to`; `cream` is the centre
    // of a cushion in the way, `offWall` whether the shot touched a wall.
    static bool Flies(engine::Vec2 from, engine::Vec2 to, std::optional<engine::Vec2> cream,
                      float angle, float power, bool& offWall);
    static bool Flies(engine::Vec2 from, engine::Vec2 to, std::optional<engine::Vec2> cream,
                      float angle, float power);

    // The same through a gap's flight fields.
    static bool Flies(engine::Vec2 from, engine::Vec2 to, const Fields& fields, float angle,
                      float power);

    // Every grid shot that lands, in grid order.
    static ShotList Open(engine::Vec2 from, engine::Vec2 to);
    // At least `min` grid shots land.
    static bool Reaches(engine::Vec2 from, engine::Vec2 to, int min);
    static bool Reaches(engine::Vec2 from, engine::Vec2 to, int min, const Fields& fields);
    // The same through the fields of two gaps at once (the gap of the jump and the one above,
    // whose fields reach down into it); false when they hold two fields of a sort.
    static bool Reaches(engine::Vec2 from, engine::Vec2 to, int min, const Fields& fields,
                        const Fields& more);
    // How many of the shots still land with a cushion at `cream`.
    static int StillIn(engine::Vec2 from, engine::Vec2 to, engine::Vec2 cream,
                       const ShotList& shots);
    // A cushion at `cream` leaves enough of the open shots: at least `keeps` of them and at
    // least MinShots (all of them when fewer are open). `open` is filled on first need.
    static bool LeavesWay(engine::Vec2 from, engine::Vec2 to, engine::Vec2 cream, float keeps,
                          std::optional<ShotList>& open);
    static bool LeavesWay(engine::Vec2 from, engine::Vec2 to, engine::Vec2 cream, float keeps);
    // Finds a cushion (an offset from `from`, nearest `preferred` first) that stops most direct
    // shots and leaves enough of the shots off the wall; `cushion` stays `preferred` on failure.
    // `accepts`, when given, must also pass the cushion's centre (the jump below it, say).
    static bool PlaceCushion(engine::Vec2 from, engine::Vec2 to, engine::Vec2 preferred,
                             engine::Vec2& cushion,
                             const std::function<bool(engine::Vec2)>& accepts = {});
};

}  // namespace plimo
