#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/E_SHOT.h"
#include "run/FlightPath.h"
#include "run/PlayerHealth.h"
#include "run/PreviewDots.h"
#include "run/RisingHand.h"
#include "run/WallRing.h"

namespace plimo {

class GameInput;
class RunModifiers;

// The creature's rope shot. A drag aims (a dotted arc previews the shot), the release launches
// the creature itself along the arc in fixed flight steps; it bounces off the walls and off the
// cups' bodies and rims until a ring or a cup's mouth catches it, it lands on the floor, or the
// shot misses and costs a heart. Between shots it holds the creature in its seat.
class RopeGun : public engine::Component {
  public:
    static constexpr float FullPull = 2.4f;
    static constexpr float MinPull = 0.288f;
    static constexpr float AimSmoothing = 20;
    static constexpr float LaunchSpeedScale = 1.1f;
    static constexpr int DefaultAimDots = 9;
    static constexpr int DotCount = PreviewDots::DotCount;
    static constexpr int MinAimDots = 3;
    static constexpr float DotTime = 0.045f;
    static constexpr float DotNear = 0.43333337f;
    static constexpr float DotFar = 0.30694446f;
    static constexpr float TipSimulationStep = 0.02f;
    static constexpr float BasePullSpeed = 24;
    static constexpr float MaxLaunchAngle = 75;
    static constexpr float MaxRopeLength = 25;
    static constexpr float DefaultBounce = 0.95f;
    static constexpr float MaxBounce = 1.15f;
    static constexpr float WallInner = 6.5f;
    static constexpr float WallGap = 0.45f;
    static constexpr float SideLimit = WallInner - WallGap;
    static constexpr float BaseCatchRadius = 1.05f;
    static constexpr float BaseMouthHalfWidth = 1.4226f;
    static constexpr float MouthHeight = CupShape::MouthHeight;
    static constexpr float PlimoCatchScale = 1.25f;
    static constexpr float PreciseCatch = 0.35f;
    static constexpr float RimPlimoRadius = 0.6f;
    static constexpr float RimRestitution = 0.5f;
    // Closer than this to a rim point there is no direction to push along.
    static constexpr float MinRimDistance = 0.0001f;
    // A tip resting on top of a rim (normal this close to straight up) is nudged into the cup.
    static constexpr float RimTopNormal = 0.9f;
    static constexpr float RimNudge = 1.5f;
    // The launch power grows from MinPower with no pull to 1 at a full pull.
    static constexpr float MinPower = 0.34f;
    static constexpr float PowerRange = 0.66f;
    static constexpr float BodyPlimoRadius = CupShape::BodyPlimoRadius;
    static constexpr float MissFall = 11;
    static constexpr float MissTime = 6;
    static constexpr float MissIframes = 3;
    static constexpr std::array<int, 8> LandingSteps{0, 2, 4, 5, 7, 9, 11, 12};
    static constexpr int OverlapCapacity = 12;
    static constexpr float DefaultGravityScale = 3.4f;
    static constexpr float MinLaunchSpeedSq = 2.25f;

    // The launch rule: the velocity a drag gives with the rope's length and lift (zero for a
    // drag shorter than MinPull). The course's shot simulator repeats it.
    static engine::Vec2 LaunchVelocity(engine::Vec2 drag, float maxLength, float shotLift);
    // The launch speed of a full pull with a rope of this length (before the power and lift).
    static float FullPullSpeed(float ropeLength);
    // The landing note of catch number `streak` in a row (from 0): up a major scale, then the
    // octave.
    static float LandingPitch(int streak);
    // One semi-implicit flight step of h seconds, with the bounce off the walls.
    static void FlightStep(engine::Vec2& position, engine::Vec2& velocity, float h,
                           engine::Vec2 gravity, float bounceRetention);

    int FrameOrder() const override { return 50; }
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    // --- operations ---
    // Puts the creature into a ring or cup at once: no reward, no sound.
    void SeatOn(WallRing* ring);
    void ForceDetach() { EndShot(); }
    void EndShot();
    // A hit that throws the creature: a flight is turned downwards, a creature standing free is
    // thrown and cannot aim for a moment.
    void KnockAway(engine::Vec2 velocity);
    void BeginReturn();

    // --- state ---
    E_SHOT Phase() const { return _phase; }
    bool IsSeated() const { return _phase == E_SHOT::HOLD; }
    bool IsReturning() const { return _phase == E_SHOT::BACK; }
    bool IsBodyFlying() const { return _phase == E_SHOT::OUT || _phase == E_SHOT::BACK; }
    bool IsAttached() const { return _phase != E_SHOT::IDLE || _isAiming; }
    bool IsRecovering() const;
    float SeatedSeconds() const;
    WallRing* LastSeat() const { return _lastSeat.Get(); }
    WallRing* LatchedRing() const { return _latchedRing.Get(); }
    int WallBounces() const { return _wallBounces; }
    int Misses() const { return _misses; }
    int LandingStreak() const { return _landingStreak; }
    float AimPower() const { return _aimPower; }
    engine::Vec2 AimDirection() const { return _aimDirection; }
    bool IsAiming() const { return _isAiming; }
    engine::Vec2 Tip() const { return _tip; }
    engine::Vec2 TipVelocity() const { return _tipVelocity; }
    engine::Vec2 Origin() const { return _origin; }
    float CaughtDistance() const { return _caughtDistance; }
    float CaughtError() const { return _caughtError; }
    const PreviewDots& Dots() const { return _dots; }
    const FlightPath& Path() const { return _path; }

    // --- tuning ---
    float MaxLength() const { return _maxLength; }
    float PullSpeed() const { return _pullSpeed; }
    float CatchRadius() const { return _catchRadius; }
    float FlightGravity() const { return _flightGravityMul; }
    float ShotLift() const { return _shotLift; }
    int AimDotCount() const { return _aimDotCount; }
    float FlightTime() const { return _flightTime; }
    float ReturnSpeed() const { return _returnSpeed; }
    float BounceRetention() const { return _bounceRetention; }
    // The factor between frame time and flight time.
    float BodyTimeScale() const;
    float MouthHalfWidth() const;
    // The acceleration of the flying tip.
    engine::Vec2 FlightGravityVector() const;
    // Height of the creature's centre above whatever it stands on.
    float FloorLine() const;

    void AddMaxLength(float amount);
    void AddPullSpeed(float amount);
    void MultiplyReturnSpeed(float multiplier);
    void AddAimDots(int amount);
    void AddBounce(float amount);
    void AddFlightTime(float amount);
    void AddShotLift(float amount);
    void AddCatchRadius(float amount);
    void AddFlightGravity(float amount);

    // Scene tuning.
    void SetMaxLength(float length) { _maxLength = length; }
    void SetReturnSpeed(float speed) { _returnSpeed = speed; }
    void SetHookMask(uint32_t mask) { _hookMask = mask; }
    void SetPullSpeed(float speed) { _pullSpeed = speed; }

  private:
    struct Catch {
        WallRing* ring = nullptr;
        engine::Vec2 point;
    };

    // --- control ---
    bool Locked() const;
    bool Live() const;
    engine::Vec2 RawDrag(const GameInput& input) const;
    void SmoothDrag(const GameInput* input, bool blocked);
    std::optional<engine::Vec2> PossibleVelocity(const GameInput* input) const;
    // The seated hold, or a flying body kept where it was last shown.
    void HoldBody();
    engine::Vec2 BodyPosition() const;
    PlayerHealth* Health();
    RunModifiers* Modifiers();

    // --- body ---
    void HoldGravity();
    void RestoreGravity();
    void MoveBody(engine::Vec2 p);
    void ZeroVelocity();

    // --- aim and launch ---
    void DrawPath(engine::Vec2 origin, engine::Vec2 velocity);
    void BeginJumpRecord();
    void Launch(engine::Vec2 velocity);

    // --- flight ---
    void StepFlight();
    void AdvanceTipTime(float d);
    void AdvanceTip(float h);
    void ShowBodyBetweenSteps();
    bool IsOwnCollider(const engine::Collider2D& collider) const;
    WallRing* RingOf(const engine::Collider2D* collider) const;
    std::optional<Catch> FindCatch(engine::Vec2 a, engine::Vec2 b);
    bool CupContacts(engine::Vec2& p, engine::Vec2& v);
    void Caught(const Catch& found);

    // --- seat, miss, return ---
    // Sits in the ring: the seat the next shot starts from and a miss comes back to.
    void Latch(WallRing* ring);
    void SeatCaught(WallRing* ring);
    void SeatedHold();
    void Miss();
    void RetractStep();
    void LandOnFloor();

    static std::array<engine::Ref<engine::Collider2D>, OverlapCapacity>& Overlaps();

    float _maxLength = 16;
    float _returnSpeed = 58;
    uint32_t _hookMask = engine::Physics2D::kAllLayers;
    float _pullSpeed = BasePullSpeed;
    engine::Vec2 _aimDrag;
    bool _hasAimDrag = false;
    int _aimDotCount = DefaultAimDots;
    float _bounceRetention = DefaultBounce;
    float _flightTime = 1.8f;
    float _caughtDistance = 0;
    float _caughtError = 0;
    engine::Ref<engine::Rigidbody2D> _playerRigidbody;
    engine::Ref<engine::Collider2D> _playerCollider;
    engine::Ref<PlayerHealth> _playerHealth;
    PreviewDots _dots;
    E_SHOT _phase = E_SHOT::IDLE;
    engine::Vec2 _anchor;
    engine::Vec2 _origin;
    engine::Vec2 _tip;
    engine::Vec2 _tipVelocity;
    FlightPath _path;
    float _defaultGravity = DefaultGravityScale;
    float _shotLift = 1.28f;
    float _catchRadius = BaseCatchRadius;
    float _flightGravityMul = 1;
    float _tipAccumulator = 0;
    float _tipElapsed = 0;
    float _recoverUntil = 0;
    bool _isGravityHeld = false;
    bool _isAiming = false;
    engine::Ref<WallRing> _latchedRing;
    engine::Ref<WallRing> _leftRing;
    engine::Ref<WallRing> _homeRing;
    float _seatedAt = -10;
    int _landingStreak = 0;
    int _misses = 0;
    float _aimPower = 0;
    engine::Vec2 _aimDirection = engine::Vec2::Up();
    engine::Vec2 _shownAim;
    bool _hasShownAim = false;
    engine::Vec2 _bodyShown;
    engine::Rigidbody2D::Interpolation _bodyInterpolation =
        engine::Rigidbody2D::Interpolation::None;
    bool _carriesBody = false;
    engine::Ref<RisingHand> _hand;
    engine::Ref<WallRing> _lastSeat;
    int _wallBounces = 0;
    float _hpAtLaunch = 0;
};

}  // namespace plimo
