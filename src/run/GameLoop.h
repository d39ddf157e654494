/*
 * Declares the state machine of a run with the numbers it is tuned by. The queries let other code
 * read the phase, the height and the offer without changing them. The operations from StartFromUi
 * to RerollAugmentsFromUi check the phase themselves and do nothing at the wrong time, so a button
 * may call them freely. The offer steps after them, from ScheduleNextAugmentFloor on, do not turn
 * a call away and rely on the caller for the right moment.
 */
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "presentation/PrototypeHud.h"
#include "run/AugmentRotation.h"
#include "run/E_AUGMENT.h"
#include "run/E_PHASE.h"
#include "run/FollowCamera.h"
#include "run/PlayerHealth.h"
#include "run/RisingHand.h"
#include "run/RopeGun.h"
#include "run/RunModifiers.h"
#include "run/WallRing.h"

namespace plimo {

// Only pointers to it appear here, so the declaration is enough and its header stays out.
class GameInput;

// The spine of one run: its phase, the card offers, height and floors, the hand's start, fall
// deaths, pause and focus loss, game over with the paid revive, the payout and the best
// height, and the ways out of the run. Every other part of the run asks it whether play is live.
class GameLoop : public engine::Component {
  public:
    static constexpr int FloorSize = 100;
    static constexpr int MinAugmentFloorGap = 2;
    static constexpr int MaxAugmentFloorGap = 4;
    static constexpr const char* BackdropLayer = "Backdrop";
    static constexpr float ReviveSeconds = 5.0f;
    static constexpr int ReviveBaseCost = 100;
    // Least distance between the hand's surface and the cup the creature returns to, for the paid
    // revive and the free rescue alike.
    static constexpr float ReviveHandGap = 6.0f;
    static constexpr float ReviveIframes = 2.5f;
    // Compared with the rope's SeatedSeconds(), so cards do not open on a cup that was only just
    // reached.
    static constexpr float CardSettleSeconds = 0.6f;

    // Input grace after each change of phase, unscaled seconds.
    static constexpr float PhaseGrace = 0.2f;
    static constexpr float OfferGrace = 0.25f;
    static constexpr float ReviveGrace = 0.3f;
    static constexpr float GameOverGrace = 0.4f;
    static constexpr float FloorBannerSeconds = 1.6f;
    static constexpr float StartIframes = 1.25f;
    static constexpr float GameOverShake = 0.45f;
    static constexpr int MaxReviveDoublings = 10;

    // Both ends belong to the range. With {150, 250} and a height of 300, the next offer falls due
    // at a height from 450 to 550.
    struct IntPair {
        int min = 0;
        int max = 0;
    };

    // These switches are static, so they outlive a scene: a changed value holds for later loops
    // until it is set back.
    static inline bool AugmentsEnabled = true;
    // Card offers by height when max > 0, else by floor.
    static inline IntPair AugmentHeightGap{0, 0};
    static inline bool IgnoreFocusLoss = false;

    static GameLoop* Current();
    static std::string BestHeightKey();
    static int FloorAtHeight(int height);
    // 100 doubled with each revive bought, capped after ten doublings.
    static int ReviveCostFor(int revives);
    // The run's deck: the game's cards, without the hand's cards unless the hand chases.
    static std::vector<AugmentRow> OfferedAugments();

    // Scene wiring, before creation: the creature when the scene has no health to find it by.
    void SetPlayerTransform(engine::Transform* player);

    int FrameOrder() const override { return -100; }
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;

    // --- state ---
    E_PHASE State() const { return state_; }
    // Whole units above the start, taken at the highest seat of the run so far.
    int Height() const { return height_; }
    int PreviousBestHeight() const { return previousBestHeight_; }
    float RunTime() const { return runTime_; }
    float HandDelayLeft() const { return handDelayLeft_; }
    const std::string& DeathReason() const { return deathReason_; }
    RunModifiers* Modifiers() const { return modifiers_.Get(); }
    bool IsOfferingRevive() const { return isOfferingRevive_; }
    // A point in unscaled time, to be compared with Time::UnscaledNow(); it means something only
    // while IsOfferingRevive() is true.
    float ReviveOfferUntil() const { return reviveOfferUntil_; }
    int Revives() const { return revives_; }
    int RunPlace() const { return runPlace_; }

    int Floor() const { return FloorAtHeight(height_); }
    bool IsPlaying() const { return state_ == E_PHASE::PLAYING; }
    bool AllowsControl() const;
    bool UiReady() const;
    bool ShowFloorBanner() const;
    int ReviveCost() const { return ReviveCostFor(revives_); }
    bool CanAffordRevive() const;
    RisingHand* Hand() const { return _risingHand.Get(); }
    int BestHeight() const { return _bestHeight; }

    // --- card offers ---
    bool IsChoosingAugment() const { return _isChoosingAugment; }
    bool CanChooseAugment() const;
    E_AUGMENT OfferKind() const { return _offerKind; }
    // The pointers are borrowed. A reroll or the hardship half replaces the list and the end of
    // the offer empties it, so read it afresh after such a call.
    const std::vector<const AugmentRow*>& Offer() const { return _offer; }
    std::string_view OfferPool() const;
    int OfferCycle() const;
    int RemainingCandidates() const;
    int RerollsLeft() const { return _rerollsLeft; }
    bool CanRerollAugments() const;
    int NextAugmentFloor() const { return _nextAugmentFloor; }
    int NextAugmentHeight() const { return _nextAugmentHeight; }
    // True from the moment an offer falls due until the creature has settled and the cards open.
    bool AugmentPending() const { return _augmentPending; }

    // --- operations of the interface ---
    void StartFromUi();
    void PauseFromUi();
    void ResumeFromUi();
    void SelectModeFromUi(int index);
    void BackToMainMenuFromUi();
    void RestartFromUi();
    void ReturnToMenu();
    bool Revive();
    void DeclineRevive();
    void ChooseAugment(int index);
    void RerollAugmentsFromUi();

    void ScheduleNextAugmentFloor();
    void BeginAugmentOffer(E_AUGMENT kind);
    void FinishAugmentSelection();
    void ClearAugmentOffer();
    void ApplyAugment(const AugmentRow& row);
    bool IsClimbSettled() const;

    // --- fallback tap areas, GUI pixels inside the play area ---
    static engine::Rect MenuButtonRect(float top);
    static engine::Rect MainMenuStartRect() { return MenuButtonRect(0.82f); }
    static engine::Rect PauseResumeRect() { return MenuButtonRect(0.46f); }
    static engine::Rect PauseMenuRect() { return MenuButtonRect(0.565f); }
    static engine::Rect ModeButtonRect(int index);
    static engine::Rect AugmentCardRect(int index);

  private:
    bool GraceOver() const;
    void SetGrace(float seconds);
    void SuppressDrag() const;
    engine::GameObject* Player() const;
    void EnterTitle();
    void FreezePlayer(bool freeze);
    bool TryPickMode(const GameInput* input);
    int ReadAugmentPick(const GameInput* input) const;
    void StartRun();
    void TickRun();
    void RefreshHeight();
    void CheckAugmentTrigger();
    void CheckFallDeath();
    void SetPaused(bool paused);
    void HideWorldBehindPause(bool hide);
    void EnterGameOver();
    WallRing* ReviveRing() const;
    void LowerHandBelow(const WallRing& cup);
    bool RescueToCup();
    void FinishGameOver();
    void OnFocusLost();
    RopeGun* Rope() const;

    engine::Ref<PlayerHealth> _playerHealth;
    // Holds the player's object rather than its transform; body, modifiers and rope are all looked
    // up on it.
    engine::Ref<engine::GameObject> _playerTransform;
    engine::Ref<RisingHand> _risingHand;
    engine::Ref<PrototypeHud> _prototypeHud;
    float _handDelay = 3;
    float _fallKillPadding = 3.5f;
    engine::Ref<engine::Rigidbody2D> _playerRigidbody;
    engine::Ref<FollowCamera> _followCamera;
    // Found on first need.
    mutable engine::Ref<RopeGun> _ropeGun;
    // Zero point of the height: the player's y at creation, replaced by its y in the start cup
    // once it is seated there.
    float _startY = 0;
    // End of the input grace, in unscaled time.
    float _ignoreConfirmUntil = 0;
    int _bestHeight = 0;
    bool _rewardPaid = false;
    // Highest floor already announced; RefreshHeight reacts only when Floor() goes past it, so no
    // floor is announced twice.
    int _lastFloor = 1;
    int _nextAugmentFloor = 0;
    float _floorBannerUntil = 0;
    bool _isHandStarted = false;
    bool _isChoosingAugment = false;
    bool _augmentPending = false;
    // Set on the way out and not cleared again: from then on OnUpdate returns at once and
    // UiReady() is false.
    bool _isReturningToMenu = false;
    E_AUGMENT _offerKind = E_AUGMENT::PLAYER;
    std::unique_ptr<AugmentRotation> _rotation;
    int _rerollsLeft = 0;
    std::vector<const AugmentRow*> _offer;
    // Scheduled only while AugmentHeightGap.max is above 0; offers by floor leave it as it is.
    int _nextAugmentHeight = 0;
    E_PHASE state_ = E_PHASE::TITLE;
    int height_ = 0;
    int previousBestHeight_ = 0;
    float runTime_ = 0;
    float handDelayLeft_ = 0;
    std::string deathReason_;
    engine::Ref<RunModifiers> modifiers_;
    // The camera's mask from before the world was hidden. Empty until the first time that happens,
    // when there is nothing to restore.
    std::optional<uint32_t> _cullingBeforePause;
    bool _worldHidden = false;
    bool isOfferingRevive_ = false;
    float reviveOfferUntil_ = 0;
    // Revives paid for in this run, which set the price of the next one; a free rescue does not
    // count.
    int revives_ = 0;
    engine::Ref<WallRing> _seatRing;
    // NaN means no seat has been taken yet. It has to be tested with isnan, because NaN compares
    // unequal even to itself.
    float _seatY = std::numeric_limits<float>::quiet_NaN();
    int runPlace_ = 0;
    bool _rankSaved = false;
};

}  // namespace plimo
