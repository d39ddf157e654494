/*
 * Runs a shot from aim to landing and carries the creature's body while it lasts. OnUpdate smooths
 * the drag, draws the preview, launches on release and steps the flight; OnPhysicsStep keeps a
 * seated or carried body where it was put. Launch moves the phase to OUT, from which a catch leads
 * to HOLD, the floor to IDLE, and a miss to a known seat or, without one, to BACK along the
 * recorded path. From Launch until RestoreGravity the body has no gravity and MoveBody places it.
 * The preview and the flight share FlightStep, so both follow the same arc.
 */
#include "run/RopeGun.h"

#include <algorithm>
#include <cmath>

#include "course/FlightFields.h"
#include "course/InfiniteClimb.h"
#include "course/JumpStats.h"
#include "course/ObstaclePhysics.h"
#include "course/PlimoVisualTheme.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/RisingHand.h"
#include "run/RunModifiers.h"
#include "services/GameInput.h"
#include "services/GameTables.h"
#include "services/PlimoAudio.h"
#include "services/PlimoPreferences.h"
#include "services/Sfx.h"

namespace plimo {
namespace {

using engine::Mathf;
using engine::Time;
using engine::Vec2;

constexpr float AimStartVolume = 0.6f;
constexpr float WallBounceVolume = 0.8f;
constexpr float CupBounceVolume = 0.7f;
constexpr float BouncePitchJitter = 0.08f;
constexpr float FirePitchJitter = 0.06f;
constexpr float ReturnSeatVolume = 0.6f;

// Launch speed: full power at the default rope length of 16 gives 33.
constexpr float BaseLength = 16;
constexpr float LengthSpeedSlope = 0.75f;
constexpr float LengthSpeedBase = 18;
constexpr float MinLaunchSpeed = 16;

// The preview.
constexpr int MaxPreviewSteps = 400;
// Steps 0 to 6 of the preview skip the fall test, so a shot that starts at floor height still
// shows the beginning of its arc.
constexpr int FirstFallCheckStep = 7;
constexpr float PreviewDrop = 2.2f;
constexpr float DotStepSlack = 0.0001f;
constexpr float BlockerRadius = 0.08f;
constexpr float NoColliderFloor = 0.4f;

// The flight.
constexpr float StepSlack = 0.000001f;
constexpr float ShowStepMin = 0.0005f;
constexpr float MinSegmentSq = 0.000001f;
constexpr float CatchQueryPad = 0.12f;
constexpr float HomeCatchGrace = 0.1f;
constexpr float HomeContactGrace = 0.3f;
constexpr float CupQueryRadius = 3.85f;
// One part cancels the speed into the surface, the rest gives the bounce back out.
constexpr float ContactImpulse = 1 + RopeGun::RimRestitution;
constexpr float BounceSpeed = 0.5f;
constexpr float BlockedKeepX = 0.5f;
constexpr float BlockedReboundY = -0.25f;
constexpr float HandMargin = 0.4f;
constexpr float MinErrorSpeed = 0.001f;

// Seat, miss and return.
constexpr float SeatSlideSpeed = 16;
constexpr float ReturnArrive = 0.12f;
constexpr float KnockRecover = 0.22f;
constexpr float KnockTurnDown = 0.25f;

// Tuning bounds.
constexpr float MinRopeLength = 6;
constexpr float MinPullSpeed = 6;
constexpr float MinReturnSpeed = 25;
constexpr float MaxReturnSpeed = 110;
constexpr float MinBounce = 0.4f;
constexpr float MinFlightTime = 0.8f;
constexpr float MaxFlightTime = 3;
constexpr float MinShotLift = 0.85f;
constexpr float MaxShotLift = 1.85f;
constexpr float MinCatchRadius = 0.55f;
constexpr float MaxCatchRadius = 1.7f;
constexpr float MinFlightGravity = 0.62f;
constexpr float MaxFlightGravity = 1.55f;
constexpr float MinBodyTimeScale = 0.6f;
constexpr float MaxBodyTimeScale = 1.5f;
constexpr float MouthPerRadius = 1.5f;
constexpr float MinMouthHalfWidth = 0.3f;

void Play(const char* name, float volume, float pitchJitter = 0) {
    PlimoAudio::Play(name, volume, pitchJitter, PlimoAudio::DefaultCooldown);
}

std::string Where(Vec2 p) {
    return engine::Format::Apply("({0:F2}, {1:F2})", p.x, p.y);
}

}  // namespace

// --- the launch rule and the flight step ---

Vec2 RopeGun::LaunchVelocity(Vec2 drag, float maxLength, float shotLift) {
    // An infinite or NaN drag gives a zero velocity, which PossibleVelocity treats as no shot.
    if (!std::isfinite(drag.x) || !std::isfinite(drag.y)) return {};
    if (!std::isfinite(drag.SqrMagnitude())) {
        // Too long to square: the same direction at a full pull.
        drag = drag * (FullPull / std::max(std::abs(drag.x), std::abs(drag.y)));
    }
    const float length = drag.Magnitude();
    if (length < MinPull) return {};
    // Power grows linearly with the pull up to FullPull; pulling further changes the direction but
    // adds no speed.
    const float power = std::min(length / FullPull, 1.f) * PowerRange + MinPower;
    const float speed = FullPullSpeed(maxLength);
    // Straight up is 0; a drag towards -x turns the shot counter-clockwise.
    const float angle =
        Mathf::Clamp(Vec2::SignedAngle(Vec2::Up(), drag), -MaxLaunchAngle, MaxLaunchAngle);
    const float a = angle * Mathf::Deg2Rad;
    const Vec2 u{-std::sin(a), std::cos(a)};
    // The lift acts in proportion to how far the shot points up. With shotLift 1.5, straight up
    // gets 1.5, 60 degrees off gets 1.25, and a level shot gets 1.
    const float lift = 1 + (shotLift - 1) * Mathf::Clamp01(u.y);
    return u * (power * speed * lift);
}

// Speed grows faster than the rope. Before LaunchSpeedScale, length 16 gives 1 * (12 + 18) = 30,
// while length 8 gives 0.5 * (6 + 18) = 12, which is raised to the minimum of 16.
float RopeGun::FullPullSpeed(float ropeLength) {
    return std::max(ropeLength / BaseLength * (LengthSpeedSlope * ropeLength + LengthSpeedBase),
                    MinLaunchSpeed) *
           LaunchSpeedScale;
}

// Advances one step, updating the velocity first and moving with the new value. The preview and
// the flight must use the same order and step size, or the dots would drift away from the real
// path.
void RopeGun::FlightStep(Vec2& position, Vec2& velocity, float h, Vec2 gravity,
                         float bounceRetention) {
    velocity += gravity * h;
    float x = position.x + velocity.x * h;
    if (std::fabs(x) > SideLimit) {
        velocity.x = -velocity.x * bounceRetention;
        // The overshoot is folded back inside and shrunk like the speed: 0.4 past the wall with a
        // retention of 0.5 ends 0.2 inside it.
        float mirrored = SideLimit - (std::fabs(x) - SideLimit) * bounceRetention;
        // A step so long that the folded point would pass the far wall stops at that wall.
        mirrored = std::max(mirrored, -SideLimit);
        x = x < 0 ? -mirrored : mirrored;
    }
    position = {x, position.y + velocity.y * h};
}

// Turns a step count in semitones into a playback ratio: 12 doubles the pitch, 0 leaves it alone.
// Streaks beyond the table keep its last entry.
float RopeGun::LandingPitch(int streak) {
    const int last = static_cast<int>(LandingSteps.size()) - 1;
    const int step = LandingSteps[static_cast<size_t>(std::clamp(streak, 0, last))];
    return std::exp2(static_cast<float>(step) / 12);
}

std::array<engine::Ref<engine::Collider2D>, RopeGun::OverlapCapacity>& RopeGun::Overlaps() {
    // One buffer serves FindCatch and CupContacts, so neither may call the other while it loops
    // over the results. Both clear the entries they used before returning.
    static std::array<engine::Ref<engine::Collider2D>, OverlapCapacity> overlaps;
    return overlaps;
}

// --- lifecycle ---

void RopeGun::OnCreate() {
    _playerRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    _playerCollider = gameObject().GetComponent<engine::Collider2D>();
    _playerHealth = gameObject().GetComponent<PlayerHealth>();
    _dots.Create(gameObject());
}

void RopeGun::OnStart() {
    if (const engine::Rigidbody2D* body = _playerRigidbody.Get()) {
        _defaultGravity = body->GravityScale();
    }
}

void RopeGun::OnDestroy() {
    _dots.Release();
}

PlayerHealth* RopeGun::Health() {
    if (!_playerHealth) _playerHealth = gameObject().GetComponent<PlayerHealth>();
    return _playerHealth.Get();
}

// Looked up when needed: the modifiers know the rope too, and only one side keeps a handle.
RunModifiers* RopeGun::Modifiers() {
    return gameObject().GetComponent<RunModifiers>();
}

// --- derived values and tuning ---

float RopeGun::BodyTimeScale() const {
    // Pull speed changes how fast the flight's clock runs, not the launch velocity, so a faster
    // creature covers the same arc in less time.
    return Mathf::Clamp(_pullSpeed / BasePullSpeed, MinBodyTimeScale, MaxBodyTimeScale);
}

float RopeGun::MouthHalfWidth() const {
    // A catch radius 0.2 above the base widens the half mouth by 0.3. The lower bound keeps a cup
    // catchable after reductions.
    return std::max((_catchRadius - BaseCatchRadius) * MouthPerRadius + BaseMouthHalfWidth,
                    MinMouthHalfWidth);
}

Vec2 RopeGun::FlightGravityVector() const {
    // The body's own gravity scale is 0 while it is held, so the arc is computed from the
    // remembered one.
    return engine::Physics2D::Gravity() * (_defaultGravity * _flightGravityMul);
}

float RopeGun::FloorLine() const {
    const engine::Collider2D* collider = _playerCollider.Get();
    if (!collider) return NoColliderFloor;
    const engine::Collider2D::LocalShape shape = collider->Shape();
    const float height =
        shape.kind == engine::Collider2D::LocalShape::Kind::Box ? shape.size.y : 2 * shape.radius;
    // Half the scaled height is where the body's centre rests on a floor at y = 0. A circle of
    // radius 0.5 at scale 1 gives 0.5.
    return height * std::fabs(collider->transform().LossyScale().y) / 2;
}

bool RopeGun::IsRecovering() const {
    return Time::Now() < _recoverUntil;
}

float RopeGun::SeatedSeconds() const {
    return _phase == E_SHOT::HOLD ? Time::Now() - _seatedAt : 0;
}

void RopeGun::AddMaxLength(float amount) {
    _maxLength = Mathf::Clamp(_maxLength + amount, MinRopeLength, MaxRopeLength);
}

void RopeGun::AddPullSpeed(float amount) {
    // There is no upper limit here, but BodyTimeScale stops gaining at 1.5 times the base.
    _pullSpeed = std::max(_pullSpeed + amount, MinPullSpeed);
}

void RopeGun::MultiplyReturnSpeed(float multiplier) {
    // The clamped result is what gets stored, so the cut-off part is forgotten: 30 times 0.5
    // becomes 25, and doubling that gives 50, not 30. The adders below work the same way.
    _returnSpeed = Mathf::Clamp(_returnSpeed * multiplier, MinReturnSpeed, MaxReturnSpeed);
}

void RopeGun::AddAimDots(int amount) {
    _aimDotCount = std::clamp(_aimDotCount + amount, MinAimDots, DotCount);
}

void RopeGun::AddBounce(float amount) {
    _bounceRetention = Mathf::Clamp(_bounceRetention + amount, MinBounce, MaxBounce);
}

void RopeGun::AddFlightTime(float amount) {
    _flightTime = Mathf::Clamp(_flightTime + amount, MinFlightTime, MaxFlightTime);
}

void RopeGun::AddShotLift(float amount) {
    _shotLift = Mathf::Clamp(_shotLift + amount, MinShotLift, MaxShotLift);
}

void RopeGun::AddCatchRadius(float amount) {
    _catchRadius = Mathf::Clamp(_catchRadius + amount, MinCatchRadius, MaxCatchRadius);
}

void RopeGun::AddFlightGravity(float amount) {
    _flightGravityMul =
        Mathf::Clamp(_flightGravityMul + amount, MinFlightGravity, MaxFlightGravity);
}

// --- control ---

bool RopeGun::Locked() const {
    // A locked run freezes a shot in place, while one that is not live ends it. Without a game
    // loop the run is neither locked nor live.
    const GameLoop* loop = GameLoop::Current();
    return loop && (loop->IsChoosingAugment() || loop->State() == E_PHASE::PAUSED);
}

bool RopeGun::Live() const {
    const GameLoop* loop = GameLoop::Current();
    return loop && loop->State() == E_PHASE::PLAYING;
}

Vec2 RopeGun::RawDrag(const GameInput& input) const {
    // A pointer pulls back to shoot; the keys aim the way they point.
    return input.IsPullAim() ? -input.DragVector() : input.DragVector();
}

void RopeGun::SmoothDrag(const GameInput* input, bool blocked) {
    // The release frame still counts as a drag, so the smoothed aim survives until the launch has
    // read it.
    if (blocked || !input || (!input->IsDragging() && !input->DragReleased())) {
        _hasAimDrag = false;
        return;
    }
    const Vec2 raw = RawDrag(*input);
    if (_hasAimDrag) {
        // The exponential makes smoothing independent of the frame rate: two frames of 10 ms close
        // the same share of the gap as one of 20 ms. Unscaled time keeps the aim responsive in
        // slow motion. The first sample of a drag is taken whole, so the aim does not swing in
        // from an old one.
        const float share = Mathf::Clamp01(1 - std::exp(-AimSmoothing * Time::UnscaledDelta()));
        _aimDrag = Vec2::LerpUnclamped(_aimDrag, raw, share);
    } else {
        _aimDrag = raw;
    }
    _hasAimDrag = true;
}

std::optional<Vec2> RopeGun::PossibleVelocity(const GameInput* input) const {
    Vec2 drag;
    if (_hasAimDrag) {
        drag = _aimDrag;
    } else if (input) {
        drag = RawDrag(*input);
    }
    const Vec2 velocity = LaunchVelocity(drag, _maxLength, _shotLift);
    // A pull too weak to launch gives no value, so the caller hides the arc instead of drawing a
    // shot that cannot happen.
    if (velocity.SqrMagnitude() < MinLaunchSpeedSq) return std::nullopt;
    return velocity;
}

Vec2 RopeGun::BodyPosition() const {
    if (const engine::Rigidbody2D* body = _playerRigidbody.Get()) return body->Position();
    return transform().Position().xy();
}

void RopeGun::OnUpdate() {
    const bool locked = Locked();
    const bool live = Live();
    const bool blocked = locked || IsRecovering() || IsBodyFlying();
    GameInput* input = GameInput::Current();
    const bool dragging = !blocked && input && input->IsDragging();

    const bool wasAiming = _isAiming;
    // The arc may be drawn before the run is live, but only a live run counts as aiming, which
    // makes the sound and holds the body.
    _isAiming = dragging && live;
    if (_isAiming && !wasAiming) Play(Sfx::RopeAim, AimStartVolume);
    if (!locked && (dragging || live)) engine::Physics2D::SyncTransforms();
    // Cleared each frame, so the seat's tilt below returns to 0 as soon as there is no valid aim.
    _aimPower = 0;

    SmoothDrag(input, blocked);
    if (dragging) {
        if (std::optional<Vec2> velocity = PossibleVelocity(input)) {
            _shownAim = *velocity;
            _hasShownAim = true;
            DrawPath(BodyPosition(), *velocity);
            _aimPower = std::min(_aimDrag.Magnitude() / FullPull, 1.f);
            _aimDirection = velocity->Normalized();
        } else {
            _hasShownAim = false;
            _dots.Hide();
        }
    } else {
        _dots.Hide();
    }

    if (WallRing* seat = _latchedRing.Get()) {
        seat->SetAimTilt(_aimPower > 0 ? Vec2::SignedAngle(Vec2::Up(), _aimDirection) : 0);
    }

    // Tested before the release is handled, so letting go while a choice or pause is open does not
    // launch.
    if (locked) {
        HoldBody();
        return;
    }
    if (!live) {
        if (_phase != E_SHOT::IDLE) EndShot();
        return;
    }
    if (!blocked && input && input->DragReleased()) {
        // The release frame itself may show no aim; the last one shown is what was meant.
        if (!_hasShownAim) {
            if (std::optional<Vec2> velocity = PossibleVelocity(input)) {
                _shownAim = *velocity;
                _hasShownAim = true;
            }
        }
        if (_hasShownAim) Launch(_shownAim);
    }
    // Must come after the launch test: the release frame is no longer a drag, and clearing earlier
    // would lose the aim that was shown.
    if (!dragging) _hasShownAim = false;
    // Runs after Launch, so a new shot starts moving in the frame of its release.
    StepFlight();
}

void RopeGun::OnPhysicsStep() {
    if (Locked()) {
        HoldBody();
        return;
    }
    if (!Live()) {
        if (_phase != E_SHOT::IDLE) EndShot();
        return;
    }
    // An unseated creature is held still while it aims, so the launch point does not fall away
    // under the preview.
    if (_phase != E_SHOT::HOLD && _isAiming) {
        HoldGravity();
        ZeroVelocity();
        return;
    }
    HoldBody();
}

void RopeGun::HoldBody() {
    if (_phase == E_SHOT::HOLD) {
        SeatedHold();
    } else if (IsBodyFlying()) {
        HoldGravity();
        ZeroVelocity();
        // Puts the body back at the last shown point, which may lie between two flight steps, so
        // physics cannot drift it between frames.
        MoveBody(_bodyShown);
    }
}

// --- the body ---

void RopeGun::HoldGravity() {
    engine::Rigidbody2D* body = _playerRigidbody.Get();
    // The normal scale must be read before it is set to 0 below. This covers a hold that comes
    // before a usable scale was stored; a body whose own scale is almost 0 gets the default.
    if (!_isGravityHeld && _defaultGravity <= 0.01f) {
        const float scale = body ? body->GravityScale() : 0.f;
        _defaultGravity = scale > 0.01f ? scale : DefaultGravityScale;
    }
    _isGravityHeld = true;
    if (body) body->SetGravityScale(0);
}

void RopeGun::RestoreGravity() {
    // Does nothing unless gravity is held, so EndShot can call it from any phase. It also ends the
    // carrying and returns the interpolation mode saved by MoveBody.
    if (!_isGravityHeld) return;
    engine::Rigidbody2D* body = _playerRigidbody.Get();
    if (body) body->SetGravityScale(_defaultGravity);
    _isGravityHeld = false;
    if (_carriesBody) {
        _carriesBody = false;
        if (body) body->SetInterpolation(_bodyInterpolation);
    }
}

void RopeGun::MoveBody(Vec2 p) {
    engine::Rigidbody2D* body = _playerRigidbody.Get();
    // The mode is saved on the first carried move only. Saving again later would store None, and
    // the original could not be restored.
    if (!_carriesBody) {
        // A carried body is placed exactly; interpolation would draw it a step behind.
        if (body) {
            _bodyInterpolation = body->InterpolationMode();
            body->SetInterpolation(engine::Rigidbody2D::Interpolation::None);
        }
        _carriesBody = true;
    }
    _bodyShown = p;
    // Body and transform are both set, so code reading either one in this frame gets the same
    // place.
    if (body) body->SetPosition(p);
    transform().SetPosition2D(p);
}

void RopeGun::ZeroVelocity() {
    if (engine::Rigidbody2D* body = _playerRigidbody.Get()) body->SetVelocity({0, 0});
}

// --- aim and launch ---

void RopeGun::DrawPath(Vec2 origin, Vec2 velocity) {
    // Simulates the shot in flight steps and drops a dot each DotTime. It ends at a hazard, near
    // the floor, at the time limit or when the dots run out; cup rims and flight fields are not
    // simulated.
    if (!_dots.Exists()) return;
    if (!PlimoPreferences::AimDots()) {
        _dots.Hide();
        return;
    }
    const std::shared_ptr<const PlimoVisualTheme> theme = PlimoVisualTheme::Current();
    _dots.Paint(theme ? theme->aimColor : PreviewDots::DefaultAimColor);

    const float floor = FloorLine();
    const float scale = std::max(transform().LossyScale().x, PreviewDots::MinWorldScale);
    const Vec2 gravity = FlightGravityVector();
    const float shrink = DotNear - DotFar;
    Vec2 p = origin;
    Vec2 v = velocity;
    float t = 0;
    float nextDot = DotTime;
    int placed = 0;
    engine::RaycastHit2D hit;
    for (int step = 0; step < MaxPreviewSteps && placed < _aimDotCount &&
                       static_cast<float>(step) * TipSimulationStep <= _flightTime;
         ++step) {
        const Vec2 last = p;
        FlightStep(p, v, TipSimulationStep, gravity, _bounceRetention);
        // After the first steps, a falling arc ends 2.2 below its start or at the floor line.
        if (step >= FirstFallCheckStep && v.y < 0 &&
            (p.y < origin.y - PreviewDrop || p.y <= floor)) {
            break;
        }
        if (ObstaclePhysics::CastBlocker(last, p, BlockerRadius, hit)) break;
        t += TipSimulationStep;
        // Summed steps can land a hair under the exact dot time; the slack keeps such a dot from
        // slipping one step late.
        if (t + DotStepSlack >= nextDot) {
            // Runs from 0 at the first dot to 1 at the last, so with five dots the second is at
            // 0.25. The lower bound avoids dividing by zero when there is one dot.
            const float along =
                Mathf::Clamp01(static_cast<float>(placed) / std::max(_aimDotCount - 1, 1));
            _dots.Place(placed, p, (DotNear - shrink * along) / scale);
            ++placed;
            nextDot += DotTime;
        }
    }
    _dots.HideFrom(placed);
}

void RopeGun::BeginJumpRecord() {
    // The course knows which cup this shot should reach and how hard the jump is; without a
    // course the shot is not counted.
    const InfiniteClimb* course = InfiniteClimb::Current();
    const WallRing* target = course ? course->NextRing() : nullptr;
    JumpStats::Begin(course ? course->TierOf(target) : std::nullopt, target,
                     course && course->IsBounce(target));
}

void RopeGun::Launch(Vec2 velocity) {
    // Copied before the latch is cleared. The home ring is where a miss returns to; it stays null
    // for a shot from the floor, which lets that shot land there freely.
    _homeRing = _leftRing = _latchedRing;
    _latchedRing.Reset();
    BeginJumpRecord();
    _origin = BodyPosition();
    _tipVelocity = velocity;
    _phase = E_SHOT::OUT;
    _tip = _origin;
    Play(Sfx::RopeFire, 1, FirePitchJitter);
    _tipAccumulator = _tipElapsed = 0;
    const PlayerHealth* health = Health();
    // Miss compares against this to tell whether the shot has already cost health.
    _hpAtLaunch = health ? health->Current() : 0;
    _isAiming = false;
    // Gravity must be held before MoveBody takes over, because RestoreGravity gives the
    // interpolation mode back only if gravity was held.
    HoldGravity();
    ZeroVelocity();
    MoveBody(_origin);
    _dots.Hide();
    // The launch point becomes point 0 of the path, the place RetractStep returns to.
    _path.Reset(_origin);
}

// --- the flight ---

void RopeGun::StepFlight() {
    if (_phase == E_SHOT::BACK) {
        RetractStep();
    } else if (_phase == E_SHOT::OUT) {
        AdvanceTipTime(Time::Delta() * BodyTimeScale());
    }
}

// Spends frame time in fixed steps, so the arc does not depend on the frame rate, and carries the
// remainder over. With a step of 0.01, a frame of 0.025 runs two steps and keeps 0.005.
void RopeGun::AdvanceTipTime(float d) {
    _tipAccumulator += std::max(d, 0.f);
    // The phase is tested again each round because a step may end the shot by a catch, a miss or a
    // landing.
    while (_phase == E_SHOT::OUT && _tipAccumulator + StepSlack >= TipSimulationStep) {
        _tipAccumulator = std::max(_tipAccumulator - TipSimulationStep, 0.f);
        _tipElapsed += TipSimulationStep;
        AdvanceTip(TipSimulationStep);
    }
    ShowBodyBetweenSteps();
}

void RopeGun::AdvanceTip(float h) {
    const Vec2 from = _tip;
    const float vxBefore = _tipVelocity.x;
    Vec2 q = _tip;
    FlightStep(q, _tipVelocity, h, FlightGravityVector(), _bounceRetention);
    // The horizontal speed changes sign in FlightStep when a wall is hit.
    const bool turned = vxBefore * _tipVelocity.x < 0;
    if (turned) {
        Play(Sfx::RopeBounce, WallBounceVolume, BouncePitchJitter);
        ++_wallBounces;
    }

    PlayerHealth* health = Health();
    bool blocked = false;
    q = ObstaclePhysics::SweepPlayer(_playerCollider.Get(), health, from, q, blocked);
    // The sweep works with the health, so the step stops here if the creature died or the shot was
    // ended, before a ring can catch it.
    if ((health && health->IsDead()) || _phase != E_SHOT::OUT) return;

    // Catching comes before the cup contacts, so a step that crosses a mouth seats the creature
    // instead of bouncing it off the cup.
    if (std::optional<Catch> found = FindCatch(from, q)) {
        Caught(*found);
        return;
    }

    // The cups and every flight field in the shaft both act on the step. A field that bounces
    // the tip plays a sound of its own besides the rope's; the rope's is judged against its
    // cooldown before the field's (the same clip, played without one) can hold it back.
    const bool cupBounced = CupContacts(q, _tipVelocity);
    const bool bounceHeard = !PlimoAudio::CoolingDown(Sfx::RopeBounce, PlimoAudio::DefaultCooldown);
    const bool bounced = FlightFields::Apply(from, q, _tipVelocity, h) || cupBounced;
    if (bounced && bounceHeard) {
        PlimoAudio::Play(Sfx::RopeBounce, CupBounceVolume, BouncePitchJitter, 0);
    }
    _tip = q;
    MoveBody(q);
    _path.Extend(q, bounced || turned);

    if (blocked) {
        // Hitting a hazard on the way up turns the shot down and lets it go on: (4, 8) becomes (2,
        // -2). Hitting one while level or falling is a miss.
        if (_tipVelocity.y > 0) {
            _tipVelocity = {BlockedKeepX * _tipVelocity.x, BlockedReboundY * _tipVelocity.y};
            Play(Sfx::RopeBounce, WallBounceVolume, BouncePitchJitter);
        } else {
            Miss();
            return;
        }
    }

    const float floor = FloorLine();
    // Only a chasing hand can end a shot; the scene scan is not worth a step otherwise.
    if (RisingHand::Chasing && !_hand) _hand = engine::Objects::FindFirstOfType<RisingHand>();
    const RisingHand* hand = RisingHand::Chasing ? _hand.Get() : nullptr;
    const bool tooLow =
        _tipVelocity.y < 0 &&
        (_tip.y < _origin.y - MissFall || (hand && _tip.y - floor < hand->SurfaceY() + HandMargin));
    // The floor is a free landing for a shot that began without a ring; for one that left a ring
    // it counts as a miss.
    if (_tip.y <= floor && !_homeRing) {
        LandOnFloor();
    } else if (_tip.y <= floor || tooLow || _tipElapsed >= MissTime) {
        Miss();
    }
}

void RopeGun::ShowBodyBetweenSteps() {
    if (_phase != E_SHOT::OUT) return;
    if (_tipAccumulator <= ShowStepMin) {
        MoveBody(_tip);
        return;
    }
    // Steps a copy ahead by the unspent time, so the drawn body moves smoothly while _tip and its
    // velocity stay on the fixed steps. A catch found here is only shown; the next full step makes
    // it count.
    Vec2 p = _tip;
    Vec2 v = _tipVelocity;
    FlightStep(p, v, _tipAccumulator, FlightGravityVector(), _bounceRetention);
    if (std::optional<Catch> found = FindCatch(_tip, p)) {
        MoveBody(found->point);
        return;
    }
    CupContacts(p, v);
    MoveBody(p);
}

bool RopeGun::IsOwnCollider(const engine::Collider2D& collider) const {
    const engine::Transform& t = collider.transform();
    // Children count as the creature too, so their colliders cannot be taken for a ring.
    return &t == &transform() || t.IsChildOf(transform());
}

WallRing* RopeGun::RingOf(const engine::Collider2D* collider) const {
    if (!collider || IsOwnCollider(*collider)) return nullptr;
    // The collider may sit on a part below the ring, so the search goes up the parents. Hidden
    // rings are ignored.
    WallRing* ring = collider->gameObject().GetComponentInParent<WallRing>();
    return ring && ring->Shown() ? ring : nullptr;
}

// Finds the earliest catch along the segment. A cup catches when its mouth line is crossed from
// above, as the cup sees it; a plain ring catches when the segment passes near enough to its
// circle.
std::optional<RopeGun::Catch> RopeGun::FindCatch(Vec2 a, Vec2 b) {
    const Vec2 segment = b - a;
    if (segment.SqrMagnitude() < MinSegmentSq) return std::nullopt;
    auto& overlaps = Overlaps();
    // The circle is centred on the segment and reaches past both ends, so one query covers the
    // whole step.
    const int count = engine::Physics2D::OverlapCircle(
        (a + b) / 2, segment.Magnitude() / 2 + _catchRadius + CatchQueryPad, _hookMask, overlaps);

    std::optional<Catch> best;
    float bestFraction = Mathf::Infinity;
    engine::RaycastHit2D hit;
    for (int i = 0; i < count; ++i) {
        WallRing* ring = RingOf(overlaps[static_cast<size_t>(i)].Get());
        if (!ring) continue;
        float fraction = 0;
        if (ring->IsCup()) {
            const Vec2 up = ring->Up();
            // Movement must go against the cup's up direction. With up (0, 1), a segment of (1,
            // -2) can enter, while (1, 2) cannot.
            if (ring->Used() || Vec2::Dot(segment, up) >= 0 || ring->MouthClosed()) continue;
            // The cup just left ignores the shot for 0.1 s, so it can get out; after that it may
            // catch the creature again. A plain ring that was left does not catch during the same
            // shot.
            if (ring == _homeRing.Get() && _tipElapsed < HomeCatchGrace) continue;
            std::optional<float> crossing =
                CupShape::MouthCrossing(ring->Center(), up, a, b, MouthHalfWidth());
            if (!crossing || *crossing >= bestFraction) continue;
            fraction = *crossing;
        } else {
            if (ring == _leftRing.Get() || ring == _homeRing.Get()) continue;
            const engine::CircleCollider2D* circle = ring->Circle();
            if (!circle) continue;
            const Vec2 k = ring->transform().TransformPoint(circle->Offset());
            // Finds the nearest point to the circle's centre, kept on the segment. From (0, 0) to
            // (4, 0) with the centre at (1, 0.5) the fraction is 4 / 16 = 0.25 and the distance
            // 0.5.
            fraction = Mathf::Clamp01(Vec2::Dot(segment, k - a) / segment.SqrMagnitude());
            const Vec2 scale = ring->transform().LossyScale();
            const float reach = circle->Radius() *
                                std::min(std::fabs(scale.x), std::fabs(scale.y)) * PlimoCatchScale;
            if (Vec2::Distance(a + segment * fraction, k) > reach || fraction >= bestFraction) {
                continue;
            }
        }
        const Vec2 point = a + segment * fraction;
        // A hazard between the tip and the catch point keeps the ring out of reach.
        if (ObstaclePhysics::CastBlocker(a, point, BlockerRadius, hit)) continue;
        // Updated after the hazard test, so a blocked ring does not hide a reachable one further
        // along.
        bestFraction = fraction;
        best = Catch{ring, point};
    }
    for (int i = 0; i < count; ++i)
        overlaps[static_cast<size_t>(i)].Reset();
    return best;
}

// Pushes the point out of cup walls and rims and bounces the velocity, changing both in place.
// Returns true if some contact was faster than BounceSpeed, so a slow graze makes no sound.
bool RopeGun::CupContacts(Vec2& p, Vec2& v) {
    auto& overlaps = Overlaps();
    const int count = engine::Physics2D::OverlapCircle(p, CupQueryRadius, _hookMask, overlaps);
    std::array<const WallRing*, OverlapCapacity> seen{};
    int seenCount = 0;
    bool bounced = false;
    auto push = [&](Vec2 normal) {
        const float d = Vec2::Dot(normal, v);
        // A negative d means movement into the surface; an inward speed of 4 leaves at 4 *
        // RimRestitution. A point already moving away keeps its speed.
        if (d < 0) v -= normal * (ContactImpulse * d);
        return d < -BounceSpeed;
    };
    for (int i = 0; i < count; ++i) {
        WallRing* ring = RingOf(overlaps[static_cast<size_t>(i)].Get());
        if (!ring || !ring->IsCup() || ring->Used()) continue;
        // Longer than the catch grace, so the shot clears the walls of its own cup without being
        // knocked about.
        if (ring == _homeRing.Get() && _tipElapsed < HomeContactGrace) continue;
        // A cup with several colliders answers once.
        if (std::find(seen.begin(), seen.begin() + seenCount, ring) != seen.begin() + seenCount) {
            continue;
        }
        seen[static_cast<size_t>(seenCount++)] = ring;

        const Vec2 center = ring->Center();
        const Vec2 up = ring->Up();
        if (std::optional<CupShape::Contact> contact = CupShape::PushOut(center, up, p)) {
            p = contact->point;
            // The push stands first on purpose: the other way round, an earlier bounce would
            // short-circuit the test and skip the change of velocity.
            bounced = push(contact->normal) || bounced;
        }
        for (float side : {-1.f, 1.f}) {
            const Vec2 rim = CupShape::RimPoint(center, up, side);
            const float e = Vec2::Distance(p, rim);
            // Nearly on the rim point there is no usable direction and the division below would
            // blow up; beyond the radius there is no contact.
            if (e < MinRimDistance || e >= RimPlimoRadius) continue;
            const Vec2 normal = (p - rim) / e;
            const bool hard = push(normal);
            // A contact near the top of a rim adds some sideways speed, so the creature does not
            // balance there.
            if (normal.y > RimTopNormal) v.x += -side * RimNudge;
            p = rim + normal * RimPlimoRadius;
            bounced = hard || bounced;
        }
    }
    for (int i = 0; i < count; ++i)
        overlaps[static_cast<size_t>(i)].Reset();
    return bounced;
}

void RopeGun::Caught(const Catch& found) {
    const Vec2 center = found.ring->Center();
    _caughtDistance = Vec2::Distance(_origin, center);
    // The distance from the ring's centre to the line of flight. With velocity (0, -10) and the
    // centre offset by (0.3, -0.2), the cross product is 3 and the error 3 / 10 = 0.3. The lower
    // bound covers a tip that hardly moves.
    _caughtError = std::fabs(Vec2::Cross(_tipVelocity, center - found.point)) /
                   std::max(_tipVelocity.Magnitude(), MinErrorSpeed);
    // The anchor starts at the catch point, so SeatedHold slides the creature into the seat
    // instead of jumping there.
    _tip = _anchor = found.point;
    _path.Extend(found.point, false);
    MoveBody(found.point);
    SeatCaught(found.ring);
}

// --- seat, miss, return ---

void RopeGun::Latch(WallRing* ring) {
    // The caller must have set _anchor, since SeatedHold moves the body to it at once. _lastSeat
    // outlives EndShot and gives Miss a seat when the shot had no home ring.
    _lastSeat = _latchedRing = _homeRing = ring;
    _leftRing.Reset();
    _phase = E_SHOT::HOLD;
    _isAiming = false;
    _seatedAt = Time::Now();
    SeatedHold();
    _dots.Hide();
}

void RopeGun::SeatCaught(WallRing* ring) {
    JumpStats::End(ring);
    Latch(ring);
    engine::Log::Info("[RopeGun] caught by " + ring->gameObject().Name() + " at " +
                      Where(ring->Center()));

    if (RunModifiers* modifiers = Modifiers()) modifiers->OnCatch(_caughtDistance, _caughtError);
    Play(_caughtError <= PreciseCatch ? Sfx::RingPrecise : Sfx::RingArrive, 1);
    // The streak is read before it grows, so the first landing plays entry 0. LandOnFloor and
    // BeginReturn set it back to 0.
    PlimoAudio::Play(Sfx::Land, 1, 0, PlimoAudio::DefaultCooldown, LandingPitch(_landingStreak));
    ++_landingStreak;
}

// Seats the creature without the rewards, sounds and jump record of a catch. A null ring simply
// ends the shot.
void RopeGun::SeatOn(WallRing* ring) {
    EndShot();
    if (!ring) return;
    const Vec2 p = ring->IsCup() ? ring->SeatPoint() : ring->Center();
    _tip = _anchor = p;
    _caughtDistance = _caughtError = 0;
    MoveBody(p);
    Latch(ring);
}

void RopeGun::SeatedHold() {
    HoldGravity();
    ZeroVelocity();
    if (const WallRing* ring = _latchedRing.Get(); ring && ring->IsCup()) {
        // A caught creature slides down into the seat, and follows a cup that moves.
        _anchor = Vec2::MoveTowards(_anchor, ring->SeatPoint(), SeatSlideSpeed * Time::Delta());
    }
    MoveBody(_anchor);
}

void RopeGun::Miss() {
    JumpStats::End(nullptr);
    PlayerHealth* health = Health();
    // A shot that was already hurt by a hazard costs nothing more.
    if (health && !health->IsDead() && health->Current() >= _hpAtLaunch) {
        health->TakeDamage(1, true, GameTables::Text("death_miss", "앗, 놓쳤다!"),
                           DamageSource::Miss);
        if (!health->IsDead()) health->GiveIframes(MissIframes);
        ++_misses;
    }
    // A dead creature is not put back on a seat.
    if (health && health->IsDead()) {
        engine::Log::Info("[RopeGun] missed at " + Where(_tip) + "; the creature is dead");
        return;
    }

    // The ring the shot left comes first, then the last seat ever held. It is read before SeatOn,
    // whose EndShot clears the home ring. An inactive seat is passed over for the pull back.
    WallRing* seat = _homeRing ? _homeRing.Get() : _lastSeat.Get();
    if (seat && seat->gameObject().ActiveInHierarchy()) {
        SeatOn(seat);
        Play(Sfx::RingArrive, ReturnSeatVolume);
        engine::Log::Info("[RopeGun] missed; back on " + seat->gameObject().Name());
        return;
    }
    engine::Log::Info("[RopeGun] missed; pulled back along the flight");
    BeginReturn();
}

void RopeGun::BeginReturn() {
    _landingStreak = 0;
    _phase = E_SHOT::BACK;
}

// Winds the creature back along the recorded path, so it retraces its bounces. At a return speed
// of 50, a frame of 0.02 s covers 1 unit.
void RopeGun::RetractStep() {
    const float budget = _returnSpeed * Time::Delta();
    const bool hasPath = _path.Count() >= 2;
    if (hasPath) {
        // A frame with almost no time keeps the last point instead of asking for an empty
        // retraction.
        _tip = budget > FlightPath::MinBudget ? _path.Retract(budget) : _path.Last();
    } else {
        _tip = BodyPosition();
    }
    MoveBody(_tip);
    ZeroVelocity();

    // Without a usable path, start and tip are the same place, so the return ends in this frame.
    const Vec2 start = hasPath ? _path.Point(0) : BodyPosition();
    if (Vec2::Distance(_tip, start) > ReturnArrive) return;
    if (_homeRing) {
        _latchedRing = _homeRing;
        _phase = E_SHOT::HOLD;
        _seatedAt = Time::Now();
        // The flight leaves _anchor alone, so the creature is held where it sat before the shot.
        SeatedHold();
    } else {
        _phase = E_SHOT::IDLE;
        _homeRing.Reset();
        _leftRing.Reset();
        RestoreGravity();
    }
}

void RopeGun::LandOnFloor() {
    // Must come before RestoreGravity: a later MoveBody would mark the body as carried again and
    // switch its interpolation off with nothing left to restore it.
    MoveBody({_tip.x, FloorLine()});
    _phase = E_SHOT::IDLE;
    _homeRing.Reset();
    _leftRing.Reset();
    _landingStreak = 0;
    ZeroVelocity();
    RestoreGravity();
    engine::Log::Info("[RopeGun] landed on the floor at " + Where(_tip));
}

// Drops the shot from any phase and gives the body back to physics. The last seat and the landing
// streak are kept.
void RopeGun::EndShot() {
    RestoreGravity();
    _phase = E_SHOT::IDLE;
    _latchedRing.Reset();
    _leftRing.Reset();
    _homeRing.Reset();
    _isAiming = false;
    _dots.Hide();
}

void RopeGun::KnockAway(Vec2 velocity) {
    // A seated creature, or one being pulled back, cannot be knocked.
    if (_phase == E_SHOT::BACK || _phase == E_SHOT::HOLD) return;
    if (_phase == E_SHOT::OUT) {
        _tipVelocity = {velocity.x,
                        std::min(velocity.y, -KnockTurnDown * std::fabs(_tipVelocity.y))};
    } else {
        // Gravity returns before the knock's velocity is set, so the body falls normally. For the
        // next 0.22 s IsRecovering blocks aiming.
        EndShot();
        _recoverUntil = Time::Now() + KnockRecover;
        if (engine::Rigidbody2D* body = _playerRigidbody.Get()) body->SetVelocity(velocity);
    }
    // The drag in progress no longer counts, so a new shot needs a fresh pull.
    if (GameInput* input = GameInput::Current()) input->SuppressDragUntilRelease();
}

}  // namespace plimo
