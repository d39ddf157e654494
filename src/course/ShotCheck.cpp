#include "course/ShotCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "course/SugarWind.h"
#include "course/SyrupPool.h"
#include "engine/Mathf.h"
#include "engine/physics/Physics2D.h"
#include "run/RopeGun.h"

namespace plimo {
namespace {

using engine::Mathf;
using engine::Vec2;

constexpr int GridSize = ShotCheck::Aims * ShotCheck::Pulls;
constexpr float AngleSpan = 150;
constexpr float AngleStart = -75;

// The rope's launch rule and its rim contacts, repeated here step for step.
constexpr float MinPower = RopeGun::MinPower;
constexpr float PowerRange = RopeGun::PowerRange;
constexpr float MinRimDistance = RopeGun::MinRimDistance;
constexpr float ContactImpulse = 1 + RopeGun::RimRestitution;
constexpr float RimTopNormal = RopeGun::RimTopNormal;
constexpr float RimNudge = RopeGun::RimNudge;
// The flight's acceleration when the world has no gravity of its own: -28 x 3.4.
constexpr float FallbackGravity = -95.2f;

constexpr float CushionRadiusSq = 2.7224998f;
constexpr float TinyNormalSq = 0.0001f;
constexpr float TinyLength = 1e-5f;

// The quick tests in front of the exact ones are looser by this much, so that they only skip
// work whose exact test could not pass.
constexpr float GuardSlack = 0.01f;
constexpr float RimGuard = ShotCheck::RimRadius + GuardSlack;
constexpr float CushionGuard = ShotCheck::CushionRadius + GuardSlack;

// Float rounding over a whole flight stays far inside this, at any height of the course.
constexpr float ApexSlack = 0.05f;
constexpr float ApexSlackPerHeight = 1e-4f;

// The cushion search.
constexpr float CushionLeft = -2.5f;
constexpr float CushionRight = 2.51f;
constexpr float CushionStepX = 0.5f;
constexpr float CushionLow = 2.2f;
constexpr float CushionStepY = 0.4f;
constexpr float CushionBelowTarget = 1.2f;
constexpr float CushionSide = 4.37f;
constexpr float CushionAboveFrom = 2;
constexpr float CushionUnderTarget = 1;
constexpr float CushionClearOfTarget = 2.05f;
constexpr float DirectLeft = 0.25f;
constexpr int MinWallShots = 6;

// Steps until the accumulated flight time reaches MissTime, counted the way the flight counts
// it (float additions of one step), so the cut-off falls on the same step.
int MaxSteps() {
    static const int steps = [] {
        float t = 0;
        int n = 0;
        do {
            ++n;
            t += ShotCheck::Step;
        } while (!(t >= ShotCheck::MissTime));
        return n;
    }();
    return steps;
}

// The launch velocities of the whole grid, kept while the rope's length and lift stay.
const std::array<Vec2, GridSize>& LaunchGrid() {
    struct Cache {
        float length = std::numeric_limits<float>::quiet_NaN();
        float lift = std::numeric_limits<float>::quiet_NaN();
        std::array<Vec2, GridSize> velocity;
    };
    static Cache cache;
    if (!(cache.length == ShotCheck::RopeLength && cache.lift == ShotCheck::ShotLift)) {
        for (int i = 0; i < ShotCheck::Aims; ++i) {
            for (int j = 0; j < ShotCheck::Pulls; ++j) {
                cache.velocity[static_cast<size_t>(i * ShotCheck::Pulls + j)] =
                    ShotCheck::Launch(ShotCheck::AngleAt(i), ShotCheck::PowerAt(j));
            }
        }
        cache.length = ShotCheck::RopeLength;
        cache.lift = ShotCheck::ShotLift;
    }
    return cache.velocity;
}

Vec2 LaunchOf(const ShotCheck::Shot& shot) {
    const long aim = std::lround((shot.angle - AngleStart) * (ShotCheck::Aims - 1) / AngleSpan);
    const long pull = std::lround(shot.power * (ShotCheck::Pulls - 1));
    if (aim >= 0 && aim < ShotCheck::Aims && pull >= 0 && pull < ShotCheck::Pulls &&
        ShotCheck::AngleAt(static_cast<int>(aim)) == shot.angle &&
        ShotCheck::PowerAt(static_cast<int>(pull)) == shot.power) {
        return LaunchGrid()[static_cast<size_t>(aim * ShotCheck::Pulls + pull)];
    }
    return ShotCheck::Launch(shot.angle, shot.power);
}

// Everything one pair of cups puts in a flight's way, worked out once for many shots.
struct Pair {
    Pair(Vec2 from, Vec2 to, const ShotCheck::Fields& fields, float gravity)
        : Pair(from, to, fields.cream, gravity) {
        syrup = fields.syrup;
        if (fields.wind) {
            hasWind = true;
            windY = fields.wind->y;
            windPush = fields.wind->direction * SugarWind::Push * ShotCheck::Step;
        }
    }
    Pair(Vec2 from, Vec2 to, std::optional<Vec2> cushion, float gravity)
        : fromX(from.x),
          startY(from.y + ShotCheck::SeatHeight),
          failY(from.y - ShotCheck::MissFall),
          toX(to.x),
          mouth(to.y + ShotCheck::MouthHeight),
          bodyLow(to.y + ShotCheck::BodyBottom),
          bodyHigh(to.y + ShotCheck::RimHeight),
          rimY(to.y + ShotCheck::RimHeight),
          rimLeftX(to.x - ShotCheck::RimHalfWidth),
          rimRightX(to.x + ShotCheck::RimHalfWidth),
          gravityStep(gravity * ShotCheck::Step),
          cream(cushion) {
        // Under gravity that pulls down, a falling shot below the rims (and below the cushion)
        // can neither rise again nor reach the mouth: it can only fail from there on.
        canQuit = gravity < 0;
        quitY = rimY - RimGuard;
        if (cream) quitY = std::min(quitY, cream->y - CushionGuard);
        // A flight rises at most v^2 / 2|g| above its start: one that stays below every catch
        // and contact can only fail.
        halfOverGravity = canQuit ? 0.5f / -gravity : 0;
        apexSlack = ApexSlack + ApexSlackPerHeight * std::fabs(startY);
    }

    bool NeverRisesToAnything(float vy) const {
        if (!canQuit) return false;
        const float up = std::max(vy, 0.f);
        return startY + up * up * halfOverGravity + apexSlack < quitY;
    }

    float fromX, startY, failY;
    float toX, mouth, bodyLow, bodyHigh;
    float rimY, rimLeftX, rimRightX;
    float gravityStep;
    std::optional<Vec2> cream;
    std::optional<Vec2> syrup;
    float syrupKeep = std::exp(-SyrupPool::Drag * ShotCheck::Step);
    bool hasWind = false;
    float windY = 0;
    float windPush = 0;
    bool canQuit = false;
    float quitY = 0;
    float halfOverGravity = 0;
    float apexSlack = 0;
};

struct Flight {
    float px, py, vx, vy;

    void Rim(float rx, float ry, float push) {
        const float dx = px - rx;
        const float dy = py - ry;
        if (std::fabs(dx) >= RimGuard || std::fabs(dy) >= RimGuard) return;
        const float e = std::sqrt(dx * dx + dy * dy);
        if (e < MinRimDistance || e >= ShotCheck::RimRadius) return;
        const float nx = dx / e;
        const float ny = dy / e;
        const float d = vx * nx + vy * ny;
        if (d < 0) {
            vx -= nx * ContactImpulse * d;
            vy -= ny * ContactImpulse * d;
        }
        // Resting on top of a rim: pushed toward the cup's middle.
        if (ny > RimTopNormal) vx += RimNudge * push;
        px = rx + nx * ShotCheck::RimRadius;
        py = ry + ny * ShotCheck::RimRadius;
    }

    void Cushion(Vec2 c) {
        const float kx = px - c.x;
        const float ky = py - c.y;
        if (std::fabs(kx) >= CushionGuard || std::fabs(ky) >= CushionGuard) return;
        const float k2 = kx * kx + ky * ky;
        if (!(k2 < CushionRadiusSq) || !(kx * vx + ky * vy < 0)) return;
        float nx = 0;
        float ny = 1;
        if (k2 > TinyNormalSq) {
            const float k = std::sqrt(k2);
            nx = kx / k;
            ny = ky / k;
        }
        const float d = vx * nx + vy * ny;
        vx = vx - 2 * d * nx;
        vy = vy - 2 * d * ny;
        const float speed = std::sqrt(vx * vx + vy * vy);
        if (speed < ShotCheck::CushionMinSpeed) {
            if (speed > TinyLength) {
                vx = vx / speed * ShotCheck::CushionMinSpeed;
                vy = vy / speed * ShotCheck::CushionMinSpeed;
            } else {
                vx = vy = 0;
            }
        }
        px = c.x + nx * ShotCheck::CushionRadius;
        py = c.y + ny * ShotCheck::CushionRadius;
    }
};

// One shot from the seat of the lower cup. With `quick`, a shot that can no longer land stops
// early; it would fail anyway, so only `offWall` of a failing shot may differ.
template <bool quick>
bool Fly(const Pair& s, Vec2 launch, bool& offWall) {
    if constexpr (quick) {
        if (s.NeverRisesToAnything(launch.y)) return false;
    }
    Flight f{s.fromX, s.startY, launch.x, launch.y};
    const int steps = MaxSteps();
    const float dt = ShotCheck::Step;
    for (int n = 0; n < steps; ++n) {
        const float ox = f.px;
        const float oy = f.py;
        f.vy += s.gravityStep;
        float x = f.px + f.vx * dt;
        const float ax = std::fabs(x);
        if (ax > ShotCheck::WallX) {
            offWall = true;
            f.vx = -f.vx * ShotCheck::Bounce;
            const float m = std::max(ShotCheck::WallX - (ax - ShotCheck::WallX) * ShotCheck::Bounce,
                                     -ShotCheck::WallX);
            x = x < 0 ? -m : m;
        }
        const float y = f.py + f.vy * dt;
        f.px = x;
        f.py = y;

        // Only a downward crossing of the mouth line catches.
        if (oy >= s.mouth && y < s.mouth) {
            const float t = Mathf::Clamp01((oy - s.mouth) / (oy - y));
            const float cx = ox + t * (x - ox);
            if (std::fabs(cx - s.toX) <= ShotCheck::CatchHalfWidth) return true;
        }
        if (y > s.bodyLow && y < s.bodyHigh && std::fabs(x - s.toX) < ShotCheck::RimHalfWidth) {
            return false;
        }
        f.Rim(s.rimLeftX, s.rimY, 1);
        f.Rim(s.rimRightX, s.rimY, -1);
        if (s.cream) f.Cushion(*s.cream);
        // Neither field lifts a shot, so the early exits below still hold with them.
        if (s.syrup && SyrupPool::Inside({f.px - s.syrup->x, f.py - s.syrup->y})) {
            f.vx *= s.syrupKeep;
            f.vy *= s.syrupKeep;
        }
        if (s.hasWind && SugarWind::InBand(f.py - s.windY)) f.vx += s.windPush;

        if (f.vy < 0) {
            if (f.py < s.failY) return false;
            if constexpr (quick) {
                if (s.canQuit && f.py < s.quitY) return false;
            }
        }
    }
    return false;
}

bool Lands(const Pair& s, Vec2 launch) {
    bool offWall = false;
    return Fly<true>(s, launch, offWall);
}

// How many of the launches land, counted only as far as `cap`: the count, or `cap` once it is
// reached, or a count below `cap` as soon as the rest could not bring it there.
int CountUpTo(const Pair& s, const std::vector<Vec2>& launches, int cap) {
    int count = 0;
    int left = static_cast<int>(launches.size());
    for (Vec2 launch : launches) {
        if (count >= cap || count + left < cap) break;
        --left;
        if (Lands(s, launch)) ++count;
    }
    return std::min(count, cap);
}

}  // namespace

std::optional<ShotCheck::Fields> ShotCheck::Both(const Fields& a, const Fields& b) {
    if ((a.cream && b.cream) || (a.syrup && b.syrup) || (a.wind && b.wind)) return std::nullopt;
    Fields both = a;
    if (b.cream) both.cream = b.cream;
    if (b.syrup) both.syrup = b.syrup;
    if (b.wind) both.wind = b.wind;
    return both;
}

float ShotCheck::AngleAt(int aim) {
    return static_cast<float>(aim) / (Aims - 1) * AngleSpan + AngleStart;
}

float ShotCheck::PowerAt(int pull) {
    return static_cast<float>(pull) / (Pulls - 1);
}

float ShotCheck::Gravity() {
    const float world = engine::Physics2D::Gravity().y;
    if (world == 0) return FallbackGravity * GravityMul;
    return world * GravityScale * GravityMul;
}

Vec2 ShotCheck::Launch(float angle, float power) {
    const float a = angle * Mathf::Deg2Rad;
    const Vec2 d{-std::sin(a), std::cos(a)};
    const float p = MinPower + PowerRange * Mathf::Clamp01(power);
    const float speed = RopeGun::FullPullSpeed(RopeLength);
    const float lift = 1 + (ShotLift - 1) * Mathf::Clamp01(d.y);
    return d * speed * p * lift;
}

bool ShotCheck::Flies(Vec2 from, Vec2 to, std::optional<Vec2> cream, float angle, float power,
                      bool& offWall) {
    offWall = false;
    return Fly<false>(Pair(from, to, cream, Gravity()), Launch(angle, power), offWall);
}

bool ShotCheck::Flies(Vec2 from, Vec2 to, std::optional<Vec2> cream, float angle, float power) {
    return Lands(Pair(from, to, cream, Gravity()), Launch(angle, power));
}

bool ShotCheck::Flies(Vec2 from, Vec2 to, const Fields& fields, float angle, float power) {
    return Lands(Pair(from, to, fields, Gravity()), Launch(angle, power));
}

ShotCheck::ShotList ShotCheck::Open(Vec2 from, Vec2 to) {
    const Pair s(from, to, std::nullopt, Gravity());
    const std::array<Vec2, GridSize>& grid = LaunchGrid();
    ShotList open;
    for (int i = 0; i < Aims; ++i) {
        for (int j = 0; j < Pulls; ++j) {
            if (Lands(s, grid[static_cast<size_t>(i * Pulls + j)])) {
                open.push_back({AngleAt(i), PowerAt(j)});
            }
        }
    }
    return open;
}

bool ShotCheck::Reaches(Vec2 from, Vec2 to, int min) {
    return Reaches(from, to, min, Fields{});
}

bool ShotCheck::Reaches(Vec2 from, Vec2 to, int min, const Fields& fields) {
    if (min <= 0) return true;
    const Pair s(from, to, fields, Gravity());
    int count = 0;
    for (Vec2 launch : LaunchGrid()) {
        if (Lands(s, launch) && ++count >= min) return true;
    }
    return false;
}

bool ShotCheck::Reaches(Vec2 from, Vec2 to, int min, const Fields& fields, const Fields& more) {
    const std::optional<Fields> both = Both(fields, more);
    return both && Reaches(from, to, min, *both);
}

int ShotCheck::StillIn(Vec2 from, Vec2 to, Vec2 cream, const ShotList& shots) {
    const Pair s(from, to, cream, Gravity());
    int count = 0;
    for (const Shot& shot : shots) {
        if (Lands(s, LaunchOf(shot))) ++count;
    }
    return count;
}

bool ShotCheck::LeavesWay(Vec2 from, Vec2 to, Vec2 cream, float keeps,
                          std::optional<ShotList>& open) {
    if (!open) open = Open(from, to);
    if (open->empty()) return true;
    const int size = static_cast<int>(open->size());
    const int kept = StillIn(from, to, cream, *open);
    return kept >= std::min(size, MinShots) && static_cast<float>(size) * keeps <= kept;
}

bool ShotCheck::LeavesWay(Vec2 from, Vec2 to, Vec2 cream, float keeps) {
    std::optional<ShotList> open;
    return LeavesWay(from, to, cream, keeps, open);
}

bool ShotCheck::PlaceCushion(Vec2 from, Vec2 to, Vec2 preferred, Vec2& cushion,
                             const std::function<bool(Vec2)>& accepts) {
    cushion = preferred;
    // The places a cushion may stand, nearest the preferred first (the preferred leads; it may
    // stand in the grid as well).
    std::vector<Vec2> grid;
    const float top = (to.y - from.y) - CushionBelowTarget;
    for (float ox = CushionLeft; ox <= CushionRight; ox += CushionStepX) {
        for (float oy = CushionLow; oy <= top; oy += CushionStepY)
            grid.emplace_back(ox, oy);
    }
    std::stable_sort(grid.begin(), grid.end(), [preferred](Vec2 a, Vec2 b) {
        return (a - preferred).SqrMagnitude() < (b - preferred).SqrMagnitude();
    });
    const auto standsClear = [&](Vec2 offset) {
        const Vec2 c = from + offset;
        return std::fabs(c.x) < CushionSide && c.y >= from.y + CushionAboveFrom &&
               c.y <= to.y - CushionUnderTarget && Vec2::Distance(c, to) > CushionClearOfTarget;
    };
    std::vector<Vec2> offsets;
    if (standsClear(preferred)) offsets.push_back(preferred);
    for (Vec2 offset : grid) {
        if (offset != preferred && standsClear(offset)) offsets.push_back(offset);
    }
    // Where the caller takes none of the places, no cushion can pass: that is worth knowing
    // before flying the whole launch grid (the caller remembers what it judged).
    if (accepts && std::none_of(offsets.begin(), offsets.end(),
                                [&](Vec2 offset) { return accepts(from + offset); })) {
        return false;
    }

    const float gravity = Gravity();
    const Pair open(from, to, std::nullopt, gravity);
    std::vector<Vec2> direct;
    std::vector<Vec2> wall;
    for (Vec2 launch : LaunchGrid()) {
        bool offWall = false;
        if (Fly<true>(open, launch, offWall)) (offWall ? wall : direct).push_back(launch);
    }
    if (wall.size() <= 5) return false;

    // A cushion passes when it stops at least three quarters of the direct shots and still
    // lets enough of the wall shots through.
    const float directLimit = DirectLeft * static_cast<float>(direct.size());
    const int directCap = static_cast<int>(std::floor(directLimit)) + 1;
    const float wallNeed =
        std::max(BounceKeeps * static_cast<float>(wall.size()), static_cast<float>(MinWallShots));
    const int wallCap = static_cast<int>(std::ceil(wallNeed));
    for (const Vec2 offset : offsets) {
        const Vec2 c = from + offset;
        const Pair with(from, to, c, gravity);
        if (static_cast<float>(CountUpTo(with, direct, directCap)) > directLimit) continue;
        if (static_cast<float>(CountUpTo(with, wall, wallCap)) < wallNeed) continue;
        if (accepts && !accepts(c)) continue;
        cushion = offset;
        return true;
    }
    return false;
}

}  // namespace plimo
