#include "AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "course/ClimbObstacles.h"
#include "course/CreamCushion.h"
#include "course/CupMover.h"
#include "course/InfiniteClimb.h"
#include "course/LidCup.h"
#include "course/MovingLaser.h"
#include "course/RollcakeBar.h"
#include "course/SectionFields.h"
#include "course/ShotCheck.h"
#include "course/SugarWind.h"
#include "course/SyrupPool.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "run/CupShape.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/RopeGun.h"
#include "run/WallRing.h"
#include "services/AugmentRow.h"

namespace plimo::test {
namespace {

using engine::Vec2;

constexpr int KeyRepeatFrames = 20;
constexpr float SettleSeconds = 0.2f;
constexpr float SettleDistance = 0.01f;
// Weaker pulls than this are shorter than the rope's least drag.
constexpr int LeastPull = 3;
// A full pull, with room to spare, so the smoothed drag reaches full power.
constexpr float FullPullSpare = 1.1f;

RopeGun* Rope() {
    return engine::Objects::FindFirstOfType<RopeGun>();
}

Vec2 AimOf(float angle) {
    const float a = angle * engine::Mathf::Deg2Rad;
    return {-std::sin(a), std::cos(a)};
}

constexpr engine::Key CardKeys[] = {engine::Key::Digit1, engine::Key::Digit2, engine::Key::Digit3};

// How much a card weakens the rope's flight: above 0 for a shorter rope, a heavier flight, a
// weaker lift or bounce, below 0 for a card that helps it. A unit of rope length puts about as
// much of the course out of reach as 0.2 more flight gravity.
float Weakens(const AugmentRow& card) {
    struct Weight {
        const char* stat;
        float per;
    };
    constexpr Weight weights[] = {
        {"ropeLength", -1}, {"flightGravity", 5}, {"shotLift", -5}, {"bounce", -1}};
    float by = 0;
    for (const AugmentEffect& e : card.AllEffects()) {
        for (const Weight& w : weights) {
            if (e.stat == w.stat) by += w.per * e.amount;
        }
    }
    return by;
}

// A pointer pulls back against the aim.
Vec2 DragFor(float angle, float power) {
    const float pull = power >= 1 ? FullPullSpare : power;
    return AimOf(angle) * (-pull * RopeGun::FullPull);
}

// What the obstacle of a gap puts in a shot's way, as the autoplayer sees it.
// The target gap's own fields go to the simulator; every field and bar standing in the shaft
// acts on the flight as flown (a shot arcing over its cup meets the fields of the gap above).
struct Gap {
    ShotCheck::Fields own;
    std::vector<Vec2> creams;
    std::vector<Vec2> syrups;
    std::vector<ShotCheck::Wind> winds;
    std::vector<Vec2> rollcakes;
};

// The bar's half length and the creature's reach round the tip.
constexpr float RollcakeKeepOff = 1.45f + 0.9f;

// The shot as the rope flies it, into the target cup as it stands (tilted, with the rope's own
// mouth width): the simulator sees every cup upright.
// The fields of the gap act on every step as the flight fields do; a path that passes the
// roll-cake bar's circle is marked as one that hurts. Returns the steps flown on landing.
std::optional<int> LandsAsFlown(const RopeGun& rope, Vec2 origin, Vec2 velocity,
                                const WallRing& target, Vec2 shift, const Gap& gap, bool& hurts) {
    constexpr int MaxSteps = 300;
    constexpr float Impulse = 1 + RopeGun::RimRestitution;
    const Vec2 center = target.Center() + shift;
    const Vec2 up = target.Up();
    const float dt = RopeGun::TipSimulationStep;
    hurts = false;
    const Vec2 gravity = rope.FlightGravityVector();
    auto push = [&](Vec2 normal) {
        const float d = Vec2::Dot(normal, velocity);
        if (d < 0) velocity -= normal * (Impulse * d);
    };
    Vec2 p = origin;
    for (int step = 0; step < MaxSteps; ++step) {
        const Vec2 a = p;
        RopeGun::FlightStep(p, velocity, dt, gravity, rope.BounceRetention());
        for (const Vec2 cream : gap.creams)
            CreamCushion::Bounce(cream, p, velocity);
        for (const Vec2 syrup : gap.syrups) {
            if (SyrupPool::Inside(p - syrup)) velocity *= std::exp(-SyrupPool::Drag * dt);
        }
        for (const ShotCheck::Wind& wind : gap.winds) {
            if (SugarWind::InBand(p.y - wind.y))
                velocity.x += wind.direction * SugarWind::Push * dt;
        }
        for (const Vec2 bar : gap.rollcakes) {
            if (Vec2::Distance(p, bar) < RollcakeKeepOff) hurts = true;
        }
        if (Vec2::Dot(p - a, up) < 0 &&
            CupShape::MouthCrossing(center, up, a, p, rope.MouthHalfWidth())) {
            return step + 1;
        }
        if (std::optional<CupShape::Contact> contact = CupShape::PushOut(center, up, p)) {
            p = contact->point;
            push(contact->normal);
        }
        for (float side : {-1.f, 1.f}) {
            const Vec2 rim = CupShape::RimPoint(center, up, side);
            const float e = Vec2::Distance(p, rim);
            if (e < 0.0001f || e >= RopeGun::RimPlimoRadius) continue;
            const Vec2 normal = (p - rim) / e;
            push(normal);
            if (normal.y > 0.9f) velocity.x -= side * 1.5f;
            p = rim + normal * RopeGun::RimPlimoRadius;
        }
        if (velocity.y < 0 && p.y < origin.y - RopeGun::MissFall) return std::nullopt;
    }
    return std::nullopt;
}

// The obstacle of the gap the creature is in or flying through: the section to the course's
// next cup, else the one to the cup it sits in.
const ClimbObstacles::Section* GapSection() {
    const InfiniteClimb* course = InfiniteClimb::Current();
    const ClimbObstacles* obstacles =
        course ? course->gameObject().GetComponent<ClimbObstacles>() : nullptr;
    if (!obstacles) return nullptr;
    const RopeGun* rope = Rope();
    for (const WallRing* cup : {course->NextRing(), rope ? rope->LastSeat() : nullptr}) {
        for (const ClimbObstacles::Section& section : obstacles->Sections()) {
            if (cup && section.to == cup) return &section;
        }
    }
    return nullptr;
}

Gap GapOf(const ClimbObstacles::Section* target) {
    Gap gap;
    const InfiniteClimb* course = InfiniteClimb::Current();
    const ClimbObstacles* obstacles =
        course ? course->gameObject().GetComponent<ClimbObstacles>() : nullptr;
    if (!obstacles) return gap;
    if (target) gap.own = SectionFields(*target);
    for (const ClimbObstacles::Section& section : obstacles->Sections()) {
        const ShotCheck::Fields fields = SectionFields(section);
        if (fields.cream) gap.creams.push_back(*fields.cream);
        if (fields.syrup) gap.syrups.push_back(*fields.syrup);
        if (fields.wind) gap.winds.push_back(*fields.wind);
        const engine::GameObject* root = section.root.Get();
        if (root && root->ActiveInHierarchy() && root->GetComponent<RollcakeBar>()) {
            gap.rollcakes.push_back(root->transform().Position().xy());
        }
    }
    return gap;
}

const ClimbObstacles::Section* SectionTo(const WallRing* cup) {
    const InfiniteClimb* course = InfiniteClimb::Current();
    const ClimbObstacles* obstacles =
        course ? course->gameObject().GetComponent<ClimbObstacles>() : nullptr;
    if (!obstacles || !cup) return nullptr;
    for (const ClimbObstacles::Section& section : obstacles->Sections()) {
        if (section.to == cup) return &section;
    }
    return nullptr;
}

// Seconds from now until the shot, released after the hold, is in the air past the gap's
// obstacle: a sweeping laser must not fire then, a lid must stay open.
constexpr float Hold = AutoPlayer::HoldFrames / 60.f;
constexpr float FlightGuess = 1.1f;

// Seconds until a laser fires next (0 while it fires).
float QuietFor(const MovingLaser& laser) {
    const float clock = laser.StageClock();
    if (laser.CurrentStage() == MovingLaser::Rest) {
        return MovingLaser::RestDuration - clock + laser.WarningSeconds();
    }
    if (laser.CurrentStage() == MovingLaser::Warning) return laser.WarningSeconds() - clock;
    return 0;
}

// The target gap's laser stays quiet until the shot is past; a lid cup's lid will be open for
// a typical flight.
bool GoodMoment(const WallRing& target) {
    const ClimbObstacles::Section* section = SectionTo(&target);
    const engine::GameObject* root = section ? section->root.Get() : nullptr;
    if (const MovingLaser* laser = root ? root->GetComponentInChildren<MovingLaser>() : nullptr) {
        return QuietFor(*laser) >= Hold + FlightGuess;
    }
    if (const LidCup* lid = target.gameObject().GetComponent<LidCup>(); lid && lid->Enabled()) {
        const float early =
            engine::Mathf::Repeat(lid->CycleClock() + Hold + 0.35f, LidCup::CycleSeconds);
        return early > 0.05f && early + FlightGuess < LidCup::OpenSeconds - 0.05f;
    }
    return true;
}

// A lid cup's lid stays open over the last stretch of a shot that comes down after `seconds`
// (the tip meets the lid's line a little before the mouth). True for any other cup.
bool LidOpenAt(const WallRing& target, float seconds) {
    constexpr float Before = 0.3f;
    constexpr float After = 0.08f;
    const LidCup* lid = target.gameObject().GetComponent<LidCup>();
    if (!lid || !lid->Enabled()) return true;
    const float early =
        engine::Mathf::Repeat(lid->CycleClock() + seconds - Before, LidCup::CycleSeconds);
    return early > 0.05f && early + Before + After < LidCup::OpenSeconds;
}

// Where a swaying cup will be after `seconds` more of the run.
Vec2 SwayAhead(const WallRing& target, float seconds) {
    const CupMover* mover = target.gameObject().GetComponent<CupMover>();
    if (!mover || !mover->Enabled() || mover->Stopped()) return {};
    const float x = engine::Mathf::Clamp(
        mover->Home().x + std::sin(mover->Clock() + CupMover::Speed * seconds) * mover->Amplitude(),
        -CupMover::SideLimit, CupMover::SideLimit);
    return {x - target.transform().Position().x, 0};
}

std::string GapKind() {
    const ClimbObstacles::Section* section = GapSection();
    return section ? std::string(ClimbObstacles::NameOf(section->kind)) : "none";
}

// What the gap up to the cup puts into the jump: the fields of the section ending there.
ShotCheck::Fields FieldsTo(const WallRing* cup) {
    const ClimbObstacles::Section* section = SectionTo(cup);
    return section ? SectionFields(*section) : ShotCheck::Fields{};
}

// The cup above `cup` on the course, where it rests.
const WallRing* CupAbove(const WallRing& cup) {
    const InfiniteClimb* course = InfiniteClimb::Current();
    if (!course) return nullptr;
    const float y = CupMover::HomeOf(cup.transform()).y;
    const WallRing* above = nullptr;
    for (const WallRing* ring : course->Rings()) {
        const float ringY = CupMover::HomeOf(ring->transform()).y;
        if (ringY > y && (!above || ringY < CupMover::HomeOf(above->transform()).y)) above = ring;
    }
    return above;
}

// The course keeps the jump proven: from where the seat rests to where the target rests, with
// the field of the target's gap and the one of the gap above it.
bool Proven(const WallRing& seat, const WallRing& target) {
    return ShotCheck::Reaches(CupMover::HomeOf(seat.transform()),
                              CupMover::HomeOf(target.transform()), ShotCheck::MinShots,
                              FieldsTo(&target), FieldsTo(CupAbove(target)));
}

}  // namespace

engine::Key AutoPlayer::CardKey() const {
    const GameLoop& loop = *GameLoop::Current();
    const std::vector<const AugmentRow*>& offer = loop.Offer();
    const size_t count = std::min(offer.size(), std::size(CardKeys));
    size_t pick = 0;
    if (cards_ == Cards::SpareTheRope) {
        for (size_t i = 0; i < count; ++i) {
            const std::vector<AugmentEffect> effects = offer[i]->AllEffects();
            const bool shortens = std::any_of(
                effects.begin(), effects.end(),
                [](const AugmentEffect& e) { return e.stat == "ropeLength" && e.amount < 0; });
            if (!shortens) {
                pick = i;
                break;
            }
        }
    } else {
        // The hardship half: what weakens the rope most; the player's half: what helps it least.
        for (size_t i = 1; i < count; ++i) {
            if (Weakens(*offer[i]) > Weakens(*offer[pick])) pick = i;
        }
    }
    return CardKeys[pick];
}

void AutoPlayer::Press(engine::Key key) {
    engine::InputDevices::Get()->Inject(engine::KeyEvent{key, true});
    keyDown_ = key;
    keyWait_ = KeyRepeatFrames;
}

bool AutoPlayer::Settled() const {
    const RopeGun* rope = Rope();
    const WallRing* seat = rope ? rope->LastSeat() : nullptr;
    if (!seat || !rope->IsSeated() || rope->SeatedSeconds() < SettleSeconds) return false;
    const engine::Vec3 body = rope->transform().Position();
    return Vec2::Distance({body.x, body.y}, seat->SeatPoint()) < SettleDistance;
}

void AutoPlayer::Step() {
    engine::InputDevices* devices = engine::InputDevices::Get();
    if (keyDown_) {
        devices->Inject(engine::KeyEvent{*keyDown_, false});
        keyDown_.reset();
        return;
    }
    GameLoop* loop = GameLoop::Current();
    RopeGun* rope = Rope();
    if (!loop || !rope) return;
    report_.height = loop->Height();
    report_.floor = loop->Floor();
    if (rope->Misses() > missesSeen_) {
        report_.misses += rope->Misses() - missesSeen_;
        report_.missed[GapKind()] += rope->Misses() - missesSeen_;
        missesSeen_ = rope->Misses();
    }
    if (WallRing* seat = rope->IsSeated() ? rope->LastSeat() : nullptr) {
        if (lastSeat_ != seat) {
            if (lastSeat_) ++report_.catches;
            if (const ClimbObstacles::Section* section = SectionTo(seat)) {
                ++report_.passed[std::string(ClimbObstacles::NameOf(section->kind))];
            }
            failed_.clear();
            const Vec2 at = seat->transform().Position().xy();
            report_.where = seat->gameObject().Name() + " at (" + std::to_string(at.x) + ", " +
                            std::to_string(at.y) + ")";
        }
        lastSeat_ = seat;
    }

    if (const PlayerHealth* health = rope->gameObject().GetComponent<PlayerHealth>()) {
        if (lastHealth_ >= 0 && health->Current() < lastHealth_) ++report_.hurts[GapKind()];
        lastHealth_ = health->Current();
        report_.death = health->DeathReason();
    }
    if (loop->State() == E_PHASE::GAME_OVER) {
        if (!report_.dead) report_.where += ", shooting across " + GapKind();
        report_.dead = true;
        return;
    }
    const bool choosing = loop->IsChoosingAugment();
    if (loop->State() == E_PHASE::TITLE || choosing) {
        if (--keyWait_ <= 0) {
            const engine::Key key = choosing ? CardKey() : engine::Key::Enter;
            // A card is taken when its key is pressed while the offer can be chosen from.
            if (choosing && loop->CanChooseAugment()) {
                const size_t index =
                    static_cast<size_t>(std::find(std::begin(CardKeys), std::end(CardKeys), key) -
                                        std::begin(CardKeys));
                report_.taken.push_back(loop->Offer()[index]->id);
            }
            Press(key);
            report_.cards += choosing;
        }
        return;
    }
    if (loop->State() != E_PHASE::PLAYING) return;

    if (held_ >= 0) {
        if (++held_ >= HoldFrames) {
            Release();
        } else {
            devices->Inject(engine::MouseMoveEvent{pullTo_});
        }
        return;
    }
    const InfiniteClimb* course = InfiniteClimb::Current();
    if (!course || !loop->AllowsControl() || !Settled()) return;
    const WallRing* target = course->NextRing();
    if (!target || !GoodMoment(*target)) return;
    if (std::optional<Plan> plan = Choose(*rope->LastSeat(), *target)) Aim(*plan);
}

// Every grid shot is flown from where the creature will really leave: the seat cup turns with
// the aim, so the seat swings round the cup's centre by the shot's angle. The shots the
// simulator lands are flown once more into the cup as it stands; of those that land both ways
// (or, when none does, of the simulator's), the one with the most landing neighbours in the
// grid is the safest.
std::optional<AutoPlayer::Plan> AutoPlayer::Choose(const WallRing& seat,
                                                   const WallRing& target) const {
    InfiniteClimb::Current()->KeepShotCheck();
    const RopeGun& rope = *Rope();
    const Vec2 center = seat.Center();
    const Gap gap = GapOf(SectionTo(&target));
    const ShotCheck::Fields fields = gap.own;
    const Vec2 guess = SwayAhead(target, Hold + FlightGuess);
    const Vec2 to = target.Center() + guess;
    constexpr int aims = ShotCheck::Aims;
    constexpr int pulls = ShotCheck::Pulls;
    std::array<bool, aims * pulls> open{};
    std::array<bool, aims * pulls> flown{};
    std::array<bool, aims * pulls> safe{};
    bool anyFlown = false;
    bool anySafe = false;
    for (int i = 0; i < aims; ++i) {
        const float angle = ShotCheck::AngleAt(i);
        const Vec2 seatAt = center + AimOf(angle) * ShotCheck::SeatHeight;
        const Vec2 from = seatAt - Vec2{0, ShotCheck::SeatHeight};
        for (int j = LeastPull; j < pulls; ++j) {
            const size_t k = static_cast<size_t>(i * pulls + j);
            const float power = ShotCheck::PowerAt(j);
            open[k] = ShotCheck::Flies(from, to, fields, angle, power);
            if (!open[k]) continue;
            const Vec2 launch =
                RopeGun::LaunchVelocity(-DragFor(angle, power), rope.MaxLength(), rope.ShotLift());
            bool hurts = false;
            std::optional<int> steps =
                LandsAsFlown(rope, seatAt, launch, target, guess, gap, hurts);
            // A swaying cup is aimed at where it will be when this shot comes down.
            if (steps && guess != Vec2{}) {
                const Vec2 ahead = SwayAhead(
                    target, Hold + static_cast<float>(*steps) * RopeGun::TipSimulationStep);
                steps = LandsAsFlown(rope, seatAt, launch, target, ahead, gap, hurts);
            }
            if (steps && !LidOpenAt(target, Hold + static_cast<float>(*steps) *
                                                       RopeGun::TipSimulationStep)) {
                steps.reset();
            }
            flown[k] = steps.has_value();
            safe[k] = flown[k] && !hurts;
            anyFlown = anyFlown || flown[k];
            anySafe = anySafe || safe[k];
        }
    }
    // Every shot would meet a shut lid: wait for a later moment.
    const LidCup* lid = target.gameObject().GetComponent<LidCup>();
    if (!anyFlown && lid && lid->Enabled()) return std::nullopt;
    const std::array<bool, aims* pulls>& lands = anySafe ? safe : anyFlown ? flown : open;
    auto landsAt = [&](int i, int j) {
        return i >= 0 && i < aims && j >= 0 && j < pulls &&
               lands[static_cast<size_t>(i * pulls + j)];
    };
    std::optional<Plan> best;
    int bestScore = 0;
    for (int i = 0; i < aims; ++i) {
        for (int j = LeastPull; j < pulls; ++j) {
            if (!landsAt(i, j) || Failed(i, j)) continue;
            int score = 0;
            for (int di = -1; di <= 1; ++di) {
                for (int dj = -1; dj <= 1; ++dj)
                    score += landsAt(i + di, j + dj);
            }
            if (score > bestScore) {
                bestScore = score;
                best = Plan{ShotCheck::AngleAt(i), ShotCheck::PowerAt(j), true, i, j};
            }
        }
    }
    const bool reachable = Proven(seat, target);
    if (!best) {
        // Nothing lands: a full shot straight at the cup, counted as a shot at an unreachable cup.
        const Vec2 d = to - center;
        best = Plan{engine::Mathf::Clamp(Vec2::SignedAngle(Vec2::Up(), d), -75.f, 75.f), 1, false};
    }
    best->reachable = reachable;
    return best;
}

void AutoPlayer::Aim(const Plan& plan) {
    engine::InputDevices* devices = engine::InputDevices::Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const float pixelsPerUnit = camera->PixelRect().height / (2 * camera->OrthographicSize());
    const Vec2 drag = DragFor(plan.angle, plan.power);
    pressAt_ = {engine::Screen::Width() / 2.f, engine::Screen::Height() / 2.f};
    pullTo_ = pressAt_ + drag * pixelsPerUnit;
    devices->Inject(engine::MouseMoveEvent{pressAt_});
    devices->Inject(engine::MouseButtonEvent{true});
    aimed_ = plan;
    held_ = 0;
}

void AutoPlayer::Release() {
    engine::InputDevices::Get()->Inject(engine::MouseButtonEvent{false});
    held_ = -1;
    ++report_.shots;
    report_.unreachable += !aimed_.reachable;
    // Remembered until the creature sits somewhere else: a shot that brings it back to the
    // same cup is not tried again.
    failed_.emplace_back(aimed_.aim, aimed_.pull);
}

bool AutoPlayer::Failed(int aim, int pull) const {
    return std::find(failed_.begin(), failed_.end(), std::pair{aim, pull}) != failed_.end();
}

}  // namespace plimo::test
