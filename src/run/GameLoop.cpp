/*
 * Drives one run from the title to the return to the main menu, with state_ deciding in OnUpdate
 * which input and which rules apply. While play is live, TickRun advances the clock, the hand's
 * delay and the death checks, and RefreshHeight turns seats into height, floors and card offers.
 * Death goes through EnterGameOver, which either waits on a paid revive or settles the run in
 * FinishGameOver. Phase changes lean on the engine's time scale and on an input grace in unscaled
 * time, so the press that causes one change does not trigger the next. One instance plays at most
 * one run, as each way out opens the main menu scene and stops further updates.
 */
#include "run/GameLoop.h"

#include <algorithm>
#include <climits>

#include "course/InfiniteClimb.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Objects.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "presentation/GameUiView.h"
#include "services/GameInput.h"
#include "services/GameScenes.h"
#include "services/GameTables.h"
#include "services/MainCamera.h"
#include "services/PlimoAudio.h"
#include "services/PlimoInventory.h"
#include "services/PlimoPreferences.h"
#include "services/PlimoRunCosmetics.h"
#include "services/PortraitLayout.h"
#include "services/RunRecords.h"
#include "services/SaveSpace.h"
#include "services/Sfx.h"

namespace plimo {
namespace {

using engine::Key;
using engine::Rect;
using engine::Time;

engine::Ref<GameLoop> gCurrent;

constexpr float HandWarningVolume = 0.8f;
constexpr float FloorUpVolume = 0.8f;
constexpr float ResultVolume = 0.9f;
// How far the seat cup may have moved since it was sat in and still count as the seat.
constexpr float SeatDrift = 1.5f;
// How far above the creature its last seat may be and still be the revive cup.
constexpr float LastSeatReach = 8;
// A cup this far above the reference height still counts as level with it, so a small offset does
// not make the search pass over the nearest cup.
constexpr float ReviveRingSlack = 0.5f;

void Play(std::string_view name, float volume = 1) {
    PlimoAudio::Play(name, volume, 0, PlimoAudio::DefaultCooldown);
}

// The fallback tap rectangles are read only when this is false, so one press is not taken both
// there and by the view.
bool HasView() {
    return GameUiView::Current() != nullptr;
}

// The index of the digit 1 to 4 (digit row or keypad) that went down this frame, or -1.
int DigitPressed(int count) {
    static constexpr Key digits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4};
    static constexpr Key keypad[] = {Key::Keypad1, Key::Keypad2, Key::Keypad3, Key::Keypad4};
    const engine::KeyboardState& keys = engine::Input::Keyboard();
    if (!keys.Present()) return -1;
    // count must not exceed four, the length of both tables; the callers pass 4 for the modes and
    // 3 for the cards.
    for (int i = 0; i < count; ++i) {
        if (keys.WentDown(digits[i]) || keys.WentDown(keypad[i])) return i;
    }
    return -1;
}

bool IsActive(const WallRing* ring) {
    return ring && ring->gameObject().ActiveInHierarchy();
}

// The dealer of a run: the run's deck with a fresh seed.
std::unique_ptr<AugmentRotation> NewDealer() {
    return std::make_unique<AugmentRotation>(GameLoop::OfferedAugments(),
                                             engine::Random::Range(0, INT_MAX));
}

// Stores the mode of the row at index; false when there is no such row.
bool StoreMode(int index) {
    const std::vector<ModeRow>& modes = GameTables::Modes();
    // Catches the -1 that stands for no press as well as a digit past the last mode: with two
    // modes, key 3 gives index 2 and is refused.
    if (index < 0 || index >= static_cast<int>(modes.size())) return false;
    GameTables::SetMode(modes[static_cast<size_t>(index)].id);
    return true;
}

}  // namespace

GameLoop* GameLoop::Current() {
    return gCurrent.Get();
}

std::string GameLoop::BestHeightKey() {
    return SaveSpace::Key("BestHeight");
}

// Floors count from 1: heights 0 to 99 give 1, 100 gives 2 and 250 gives 3. A negative height
// counts as 0.
int GameLoop::FloorAtHeight(int height) {
    return std::max(height, 0) / FloorSize + 1;
}

// With 3 revives bought the shift gives 800. The clamp keeps the shift within 0 to 10, so the
// price stops at 102400 and can neither overflow nor shift by a negative count.
int GameLoop::ReviveCostFor(int revives) {
    return ReviveBaseCost << std::clamp(revives, 0, MaxReviveDoublings);
}

std::vector<AugmentRow> GameLoop::OfferedAugments() {
    std::vector<AugmentRow> deck;
    for (const AugmentRow& row : GameTables::Augments()) {
        // While the hand chases, every row goes in, even one for which InPlimoLeap() is false;
        // otherwise a row has to pass both tests.
        if (RisingHand::Chasing || (!row.TouchesHand() && row.InPlimoLeap())) deck.push_back(row);
    }
    return deck;
}

// --- lifecycle ---

void GameLoop::OnCreate() {
    gCurrent = this;
    Time::SetScale(1);
    _offer.reserve(24);
    _bestHeight = previousBestHeight_ = engine::Prefs::GetInt(BestHeightKey(), 0);

    // Wired references win, and a scene search fills only the empty ones. Health comes first
    // because the player object can be derived from it, and the player must be known before its
    // body and modifiers are fetched below.
    if (!_playerHealth) _playerHealth = engine::Objects::FindFirstOfType<PlayerHealth>();
    if (!_playerTransform && _playerHealth) _playerTransform = &_playerHealth->gameObject();
    if (!_risingHand) _risingHand = engine::Objects::FindFirstOfType<RisingHand>();
    if (!_prototypeHud) _prototypeHud = engine::Objects::FindFirstOfType<PrototypeHud>();
    if (!_followCamera) {
        if (engine::Camera* main = MainCamera::Find()) {
            _followCamera = main->gameObject().GetComponent<FollowCamera>();
        }
    }
    if (engine::GameObject* player = Player()) {
        _playerRigidbody = player->GetComponent<engine::Rigidbody2D>();
        RunModifiers* modifiers = player->GetComponent<RunModifiers>();
        // A player without modifiers gets the component here, so modifiers_ stays empty only when
        // no player was found.
        modifiers_ = modifiers ? modifiers : player->AddComponent<RunModifiers>();
        _startY = player->transform().Position().y;
    }

    // Runs after the lookups because it freezes the body and stops the hand found above. The HUD
    // is bound last, when the title state is complete.
    EnterTitle();
    if (PrototypeHud* hud = _prototypeHud.Get()) hud->BindLoop(this);
}

void GameLoop::OnDestroy() {
    // Another loop may have registered itself since; its entry must survive the end of this one.
    if (gCurrent == this) gCurrent.Reset();
    // The scale belongs to the engine, not to this object, so a loop destroyed during a pause or
    // an offer must not leave it at 0.
    Time::SetScale(1);
}

void GameLoop::SetPlayerTransform(engine::Transform* player) {
    _playerTransform = player ? &player->gameObject() : nullptr;
}

engine::GameObject* GameLoop::Player() const {
    return _playerTransform.Get();
}

RopeGun* GameLoop::Rope() const {
    // A failed lookup is not remembered but tried again on the next call, so a rope that joins the
    // player later is still found.
    if (!_ropeGun) {
        if (engine::GameObject* player = Player()) _ropeGun = player->GetComponent<RopeGun>();
    }
    return _ropeGun.Get();
}

bool GameLoop::GraceOver() const {
    return Time::UnscaledNow() >= _ignoreConfirmUntil;
}

void GameLoop::SetGrace(float seconds) {
    // Pause and card offers set the time scale to 0, and a grace counted in scaled time would
    // never run out there.
    _ignoreConfirmUntil = Time::UnscaledNow() + seconds;
}

void GameLoop::SuppressDrag() const {
    if (GameInput* input = GameInput::Current()) input->SuppressDragUntilRelease();
}

void GameLoop::EnterTitle() {
    ClearAugmentOffer();
    state_ = E_PHASE::TITLE;
    height_ = 0;
    runTime_ = 0;
    handDelayLeft_ = 0;
    deathReason_.clear();
    _isHandStarted = false;
    FreezePlayer(true);
    if (RisingHand* hand = _risingHand.Get()) hand->SetRunning(false);
    SuppressDrag();
    SetGrace(PhaseGrace);
}

// Speed is cleared along with the change to kinematic, so that none left over moves the creature
// while it is held. Thawing restores only the body type, so it starts from rest.
void GameLoop::FreezePlayer(bool freeze) {
    engine::Rigidbody2D* body = _playerRigidbody.Get();
    if (!body) return;
    if (freeze) {
        body->SetVelocity({0, 0});
        body->SetType(engine::Rigidbody2D::BodyType::Kinematic);
    } else {
        body->SetType(engine::Rigidbody2D::BodyType::Dynamic);
    }
}

// --- derived state ---

bool GameLoop::AllowsControl() const {
    // The grace counts here too: after a resume, control stays off for 0.2 seconds, so the press
    // that closed the pause does not also act on the creature.
    return state_ == E_PHASE::PLAYING && !_isChoosingAugment && GraceOver();
}

bool GameLoop::UiReady() const {
    return !_isReturningToMenu && GraceOver();
}

bool GameLoop::ShowFloorBanner() const {
    return Time::UnscaledNow() < _floorBannerUntil;
}

bool GameLoop::CanAffordRevive() const {
    return PlimoInventory::Current().Coins() >= ReviveCost();
}

bool GameLoop::CanChooseAugment() const {
    return _isChoosingAugment && IsPlaying() && UiReady();
}

std::string_view GameLoop::OfferPool() const {
    return _offerKind == E_AUGMENT::HARDSHIP ? "hardship" : "player";
}

int GameLoop::OfferCycle() const {
    // The deck is dealt when the run starts, or at the first offer if there is none; until then
    // this and RemainingCandidates report 0.
    return _rotation ? _rotation->Cycle(OfferPool()) : 0;
}

int GameLoop::RemainingCandidates() const {
    return _rotation ? _rotation->Remaining(OfferPool()) : 0;
}

bool GameLoop::CanRerollAugments() const {
    // A reroll needs at least three cards besides those on show: a pool of 6 with 3 shown leaves 3
    // and passes, a pool of 5 leaves 2 and does not.
    return CanChooseAugment() && _rerollsLeft > 0 && _rotation &&
           _rotation->Total(OfferPool()) - static_cast<int>(_offer.size()) > 2;
}

// --- the frame ---

void GameLoop::OnUpdate() {
    // The scene change has already been asked for, so input and run time must have no further
    // effect here.
    if (_isReturningToMenu) return;
    GameInput* input = GameInput::Current();
    const bool grace = GraceOver();
    const bool confirm = input && input->ConfirmPressed() && grace;
    const bool pause = input && input->PausePressed() && grace;

    switch (state_) {
        case E_PHASE::TITLE:
            if (!input || !grace) return;
            if (pause) {
                BackToMainMenuFromUi();
                return;
            }
            // A press that picks a mode is used up here and cannot also start the run in the same
            // frame.
            if (TryPickMode(input)) return;
            if (input->SubmitPressed() ||
                (!HasView() && input->WasGuiPressed(MainMenuStartRect()))) {
                StartRun();
            }
            return;
        case E_PHASE::PLAYING:
            // With cards open the run does not tick and the pause press is ignored. The grace is
            // not tested here because ChooseAugment does so through CanChooseAugment.
            if (_isChoosingAugment) {
                int pick = ReadAugmentPick(input);
                if (pick >= 0) ChooseAugment(pick);
                return;
            }
            if (pause) {
                SetPaused(true);
            } else {
                TickRun();
            }
            return;
        case E_PHASE::PAUSED:
            if (!input || !grace) return;
            if (!HasView() && input->WasGuiPressed(PauseMenuRect())) {
                ReturnToMenu();
                return;
            }
            if (pause || input->SubmitPressed() ||
                (!HasView() && input->WasGuiPressed(PauseResumeRect()))) {
                SetPaused(false);
            }
            return;
        case E_PHASE::GAME_OVER:
            // Confirm and pause do nothing while the offer stands; the answer comes through Revive
            // or DeclineRevive, or the time runs out.
            if (isOfferingRevive_) {
                // Unscaled: the offer runs out even if something froze the game.
                if (Time::UnscaledNow() >= reviveOfferUntil_) FinishGameOver();
                return;
            }
            // With a view only submit moves on, so a tap on the view is not taken as a confirm;
            // without one, any confirm does.
            if (confirm && (!HasView() || input->SubmitPressed())) RestartFromUi();
            return;
    }
}

// Keys go first, then the fallback buttons. If neither was pressed, pick is still -1 and StoreMode
// turns that into false.
bool GameLoop::TryPickMode(const GameInput* input) {
    const int count = static_cast<int>(GameTables::Modes().size());
    if (count == 0) return false;
    int pick = DigitPressed(4);
    if (pick < 0 && input && !HasView()) {
        for (int i = 0; i < count; ++i) {
            if (input->WasGuiPressed(ModeButtonRect(i))) {
                pick = i;
                break;
            }
        }
    }
    return StoreMode(pick);
}

int GameLoop::ReadAugmentPick(const GameInput* input) const {
    // A digit may name a card that is not there, such as 3 with two cards on offer; ChooseAugment
    // checks the index against the size of the offer.
    int key = DigitPressed(3);
    if (key >= 0) return key;
    if (!input || HasView()) return -1;
    for (int i = 0; i < static_cast<int>(_offer.size()); ++i) {
        if (input->WasGuiPressed(AugmentCardRect(i))) return i;
    }
    return -1;
}

void GameLoop::StartRun() {
    if (state_ != E_PHASE::TITLE || _isReturningToMenu) return;
    // Cleared before _rotation is replaced, so no card drawn from an earlier dealer stays on
    // offer.
    ClearAugmentOffer();
    state_ = E_PHASE::PLAYING;
    _rotation = NewDealer();
    runTime_ = 0;
    _isHandStarted = false;
    handDelayLeft_ = _handDelay;
    _lastFloor = 1;
    // Counts from the current height, which is still 0 from EnterTitle, so the first offer by
    // floor falls due on floor 3 at the earliest.
    ScheduleNextAugmentFloor();
    _rewardPaid = false;
    _rankSaved = false;
    runPlace_ = 0;

    Play(Sfx::RunStart);
    PlimoRunCosmetics::Apply(Player());
    FreezePlayer(false);
    _seatRing.Reset();
    _seatY = std::numeric_limits<float>::quiet_NaN();

    InfiniteClimb* course = InfiniteClimb::Current();
    WallRing* startCup = course ? course->StartCup() : nullptr;
    RopeGun* rope = Rope();
    if (startCup && rope) {
        rope->SeatOn(startCup);
        // Seating can move the creature, so the zero point of the height is read again afterwards;
        // otherwise the shift to the cup would count as climbing.
        _startY = Player()->transform().Position().y;
    }
    if (PlayerHealth* health = _playerHealth.Get()) health->GiveIframes(StartIframes);
    SuppressDrag();
    SetGrace(PhaseGrace);
}

void GameLoop::TickRun() {
    runTime_ += Time::Delta();
    RefreshHeight();
    if (!_isHandStarted) {
        // The clamp lets HandDelayLeft() end at exactly 0, and _isHandStarted makes the warning
        // and the start happen once.
        handDelayLeft_ = std::max(0.f, handDelayLeft_ - Time::Delta());
        if (handDelayLeft_ <= 0) {
            _isHandStarted = true;
            Play(Sfx::HandWarning, HandWarningVolume);
            if (RisingHand* hand = _risingHand.Get()) hand->SetRunning(true);
        }
    }
    // Death is tested before falling: a creature killed by CheckFallDeath in one tick goes to game
    // over here in the next.
    PlayerHealth* health = _playerHealth.Get();
    if (health && health->IsDead()) {
        EnterGameOver();
    } else {
        CheckFallDeath();
    }
}

void GameLoop::RefreshHeight() {
    engine::GameObject* player = Player();
    if (!player) return;
    RopeGun* rope = Rope();
    // The cup's height is stored along with the cup, because ReviveRing later compares the two to
    // see whether the cup has moved.
    if (rope && rope->IsSeated() && rope->LastSeat()) {
        _seatRing = rope->LastSeat();
        _seatY = rope->LastSeat()->Center().y;
    }
    // A flight never counts: only the seat that ends it.
    if (!rope || rope->IsSeated()) {
        float d = player->transform().Position().y - _startY;
        int h = 0;
        if (std::isfinite(d) && d > 0) {
            // INT_MAX as a float rounds up to 2147483648, so the >= test keeps the values that
            // reach the cast within int. A climb of 12.9 gives 12; a distance that is negative or
            // not finite leaves 0.
            h = d >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(std::floor(d));
        }
        // Height only rises: sitting down in a lower cup takes nothing away.
        if (h > height_) {
            height_ = h;
            engine::Log::Info("[GameLoop] height " + std::to_string(height_));
        }
    }
    int floor = Floor();
    if (floor > _lastFloor) {
        // A jump over several floors counts once.
        _lastFloor = floor;
        if (RunModifiers* modifiers = modifiers_.Get()) modifiers->OnFloorReached();
        _floorBannerUntil = Time::UnscaledNow() + FloorBannerSeconds;
        Play(Sfx::FloorUp, FloorUpVolume);
    }
    CheckAugmentTrigger();
}

// Works in two steps. Reaching the scheduled floor or height only marks an offer as pending; the
// offer opens once the creature is settled. The mark is kept between calls, so an offer that falls
// due on landing waits until the creature has sat for 0.6 seconds.
void GameLoop::CheckAugmentTrigger() {
    const bool due =
        AugmentHeightGap.max > 0 ? height_ >= _nextAugmentHeight : Floor() >= _nextAugmentFloor;
    if (AugmentsEnabled && IsPlaying() && !_isChoosingAugment && !_augmentPending && due) {
        _augmentPending = true;
    }
    PlayerHealth* health = _playerHealth.Get();
    const bool dead = health && health->IsDead();
    if (_augmentPending && !_isChoosingAugment && IsPlaying() && !dead && IsClimbSettled()) {
        _augmentPending = false;
        BeginAugmentOffer(E_AUGMENT::PLAYER);
    }
}

void GameLoop::CheckFallDeath() {
    engine::GameObject* player = Player();
    PlayerHealth* health = _playerHealth.Get();
    if (!player || !health || health->IsDead()) return;
    // A flying body may leave the view and come back, so the check waits until the flight is over.
    if (RopeGun* rope = Rope(); rope && rope->IsBodyFlying()) return;
    engine::Camera* camera = MainCamera::Find();
    if (!camera || !camera->Orthographic()) return;
    float bottom = camera->transform().Position().y - camera->OrthographicSize();
    // With the camera at 20 and an orthographic size of 10 the lower edge is 10, and a padding of
    // 3.5 means death only below 6.5.
    if (player->transform().Position().y >= bottom - _fallKillPadding) return;
    // If the rescue finds no cup or no rope it returns false, and the fall kills even an
    // invincible player.
    if (PlimoPreferences::Invincible() && RescueToCup()) return;
    health->Kill(GameTables::Text("death_fall", "추락"));
}

// --- pause and focus ---

void GameLoop::SetPaused(bool paused) {
    // The phase is not checked here: callers pass true only while playing with no cards open, and
    // false only while paused.
    if (paused) {
        state_ = E_PHASE::PAUSED;
        Time::SetScale(0);
        HideWorldBehindPause(true);
        Play(Sfx::UiPause);
    } else {
        state_ = E_PHASE::PLAYING;
        Time::SetScale(1);
        HideWorldBehindPause(false);
        Play(Sfx::UiResume);
    }
    SetGrace(PhaseGrace);
    SuppressDrag();
}

void GameLoop::HideWorldBehindPause(bool hide) {
    engine::Camera* camera = MainCamera::Find();
    int backdrop = engine::Layers::NameToLayer(BackdropLayer);
    // Hiding twice in a row would store the backdrop-only mask as the one to go back to, hence the
    // return when nothing changes. In a scene without the backdrop layer the world stays visible.
    if (!camera || backdrop < 0 || hide == _worldHidden) return;
    if (hide) {
        _cullingBeforePause = camera->CullingMask();
        camera->SetCullingMask(engine::Layers::Mask(backdrop));
    } else if (_cullingBeforePause) {
        camera->SetCullingMask(*_cullingBeforePause);
    }
    _worldHidden = hide;
}

void GameLoop::OnFocus(bool focused) {
    if (!focused) OnFocusLost();
}

void GameLoop::OnPause(bool paused) {
    if (paused) OnFocusLost();
}

// An open card offer is left alone: time is already stopped, and resuming from a pause on top of
// it would set the scale to 1 with the cards still open.
void GameLoop::OnFocusLost() {
    // Regaining focus does not resume: the player comes back to the pause screen.
    if (IgnoreFocusLoss || state_ != E_PHASE::PLAYING || _isChoosingAugment) return;
    SetPaused(true);
}

// --- operations of the interface ---

void GameLoop::StartFromUi() {
    if (!UiReady()) return;
    StartRun();
}

void GameLoop::PauseFromUi() {
    if (!UiReady()) return;
    if (state_ == E_PHASE::PLAYING && !_isChoosingAugment) SetPaused(true);
}

void GameLoop::ResumeFromUi() {
    if (!UiReady()) return;
    if (state_ == E_PHASE::PAUSED) SetPaused(false);
}

void GameLoop::SelectModeFromUi(int index) {
    if (!UiReady() || state_ != E_PHASE::TITLE) return;
    StoreMode(index);
}

void GameLoop::BackToMainMenuFromUi() {
    if (!UiReady() || state_ != E_PHASE::TITLE) return;
    _isReturningToMenu = true;
    SuppressDrag();
    GameScenes::OpenMainMenu();
}

// Does not start over in place but opens the main menu scene; _isReturningToMenu keeps the change
// from being asked for twice.
void GameLoop::RestartFromUi() {
    if (!UiReady() || state_ != E_PHASE::GAME_OVER) return;
    _isReturningToMenu = true;
    GameScenes::OpenMainMenu();
}

// Leaves a paused run without settling it: coins, record and best height are stored only by
// FinishGameOver. The time scale must go back to 1 here because the pause had set it to 0.
void GameLoop::ReturnToMenu() {
    if (_isReturningToMenu || state_ != E_PHASE::PAUSED) return;
    _isReturningToMenu = true;
    ClearAugmentOffer();
    state_ = E_PHASE::TITLE;
    if (RisingHand* hand = _risingHand.Get()) hand->SetRunning(false);
    if (RopeGun* rope = Rope()) rope->ForceDetach();
    FreezePlayer(true);
    SuppressDrag();
    Time::SetScale(1);
    GameScenes::OpenMainMenu();
}

// --- game over and revive ---

void GameLoop::EnterGameOver() {
    ClearAugmentOffer();
    // Set before RefreshHeight, whose card trigger requires PLAYING, so the last height is counted
    // without opening an offer.
    state_ = E_PHASE::GAME_OVER;
    Time::SetScale(1);
    RefreshHeight();  // a last seat still counts
    if (RisingHand* hand = _risingHand.Get()) hand->SetRunning(false);
    if (FollowCamera* camera = _followCamera.Get()) camera->Shake(GameOverShake);
    // Nothing is paid while the offer stands, so a revived run is paid and recorded once, for its
    // final height. With no cup to return to there is nothing to offer, and the run is settled at
    // once.
    if (ReviveRing()) {
        // Offered whether or not the player can pay; the interface shows the cost.
        isOfferingRevive_ = true;
        reviveOfferUntil_ = Time::UnscaledNow() + ReviveSeconds;
        engine::Log::Info("[GameLoop] game over; revive offered for " +
                          std::to_string(ReviveCost()));
    } else {
        FinishGameOver();
    }
}

// Tries the seat remembered by RefreshHeight, if it is active and near its old height, or, with
// none remembered, the rope's last seat; failing that, it searches the cups of the scene by
// height. The result is null only without a player or without cups.
WallRing* GameLoop::ReviveRing() const {
    engine::GameObject* player = Player();
    if (!player) return nullptr;
    float y = player->transform().Position().y;
    if (_seatRing && !std::isnan(_seatY)) {
        WallRing* seat = _seatRing.Get();
        if (IsActive(seat) && std::fabs(seat->Center().y - _seatY) < SeatDrift) return seat;
        // The remembered cup no longer fits, so the search starts from the height it had when sat
        // in, not from where the creature has fallen to.
        y = _seatY;
    } else if (RopeGun* rope = Rope()) {
        WallRing* last = rope->LastSeat();
        if (IsActive(last) && last->Center().y <= y + LastSeatReach) return last;
    }
    WallRing* highestBelow = nullptr;
    WallRing* lowest = nullptr;
    for (WallRing* ring : engine::Objects::FindAllOfType<WallRing>()) {
        float ry = ring->Center().y;
        // With y at 40 and cups at 38, 40.4 and 43, the cup at 40.4 wins. If all cups are higher
        // than the slack allows, the lowest one is the nearest above.
        if (ry <= y + ReviveRingSlack && (!highestBelow || ry > highestBelow->Center().y)) {
            highestBelow = ring;
        }
        if (!lowest || ry < lowest->Center().y) lowest = ring;
    }
    return highestBelow ? highestBelow : lowest;
}

void GameLoop::LowerHandBelow(const WallRing& cup) {
    RisingHand* hand = _risingHand.Get();
    if (!hand) return;
    // The surface is only ever moved down. For a cup at 50 the limit is 44: a surface at 47 is
    // shifted by -3, one at 30 stays where it is.
    float limit = cup.Center().y - ReviveHandGap;
    if (hand->SurfaceY() > limit) hand->ShiftSurface(limit - hand->SurfaceY());
}

bool GameLoop::Revive() {
    PlayerHealth* health = _playerHealth.Get();
    if (state_ != E_PHASE::GAME_OVER || !isOfferingRevive_ || !health) return false;
    WallRing* cup = ReviveRing();
    if (!cup) return false;
    // Coins are taken after the other conditions have held, so a refused revive costs nothing and
    // the offer stands. The price is read before revives_ goes up: the first costs 100, the second
    // 200.
    if (!PlimoInventory::Current().SpendCoins(ReviveCost())) return false;

    deathReason_.clear();
    isOfferingRevive_ = false;
    revives_ += 1;
    // The hand goes down before the creature is seated, so the cup is clear of it by then.
    LowerHandBelow(*cup);
    health->Revive(ReviveIframes);
    if (RopeGun* rope = Rope()) rope->SeatOn(cup);
    SuppressDrag();
    // The hand's start delay, the offer schedule and the run time carry on.
    state_ = E_PHASE::PLAYING;
    if (RisingHand* hand = _risingHand.Get()) hand->SetRunning(true);
    SetGrace(ReviveGrace);
    Play(Sfx::Heal);
    return true;
}

void GameLoop::DeclineRevive() {
    if (state_ != E_PHASE::GAME_OVER || !isOfferingRevive_) return;
    FinishGameOver();
}

// Picks the cup and lowers the hand as Revive does, but takes no coins, keeps the phase and leaves
// revives_ alone. Nothing moves unless both a cup and a rope are there.
bool GameLoop::RescueToCup() {
    WallRing* cup = ReviveRing();
    RopeGun* rope = Rope();
    if (!cup || !rope) return false;
    LowerHandBelow(*cup);
    rope->SeatOn(cup);
    if (PlayerHealth* health = _playerHealth.Get()) health->ShowImpact();
    return true;
}

void GameLoop::FinishGameOver() {
    isOfferingRevive_ = false;
    // The payout, the run's record and the best height are stored together or not at all.
    engine::Prefs::SaveGroup together;
    if (!_rewardPaid) {
        _rewardPaid = true;
        PlimoInventory::Current().AddCoins(height_);
    }
    // The health's own reason comes first, the unknown-death text stands in when there is no
    // health, and the hand's text fills in if the result is still empty.
    if (deathReason_.empty()) {
        PlayerHealth* health = _playerHealth.Get();
        deathReason_ = health ? health->DeathReason() : GameTables::Text("death_unknown", "사망");
    }
    if (deathReason_.empty()) deathReason_ = GameTables::Text("death_hand", "손");
    if (!_rankSaved) {
        _rankSaved = true;
        runPlace_ = RunRecords::Add(height_);
    }
    engine::Log::Info("[GameLoop] run over at height " + std::to_string(height_) + ": " +
                      deathReason_);
    // Worked out before _bestHeight is raised below, since both the sound and the save depend on
    // it. Equalling the best is not a new best.
    const bool newBest = height_ > _bestHeight;
    Play(newBest && height_ > 0 ? Sfx::NewBest : Sfx::GameOver, ResultVolume);
    if (newBest) {
        // PreviousBestHeight keeps the value from the scene start for the result screen.
        _bestHeight = height_;
        engine::Prefs::SetInt(BestHeightKey(), _bestHeight);
        engine::Prefs::SaveInBackground();
    }
    SetGrace(GameOverGrace);
}

// --- card offers ---

void GameLoop::ScheduleNextAugmentFloor() {
    // The + 1 brings the largest gap into the range: from floor 1, gaps of 2 to 4 lead to floors 3
    // to 5.
    _nextAugmentFloor = Floor() + engine::Random::Range(MinAugmentFloorGap, MaxAugmentFloorGap + 1);
    if (AugmentHeightGap.max > 0) {
        _nextAugmentHeight =
            height_ + engine::Random::Range(AugmentHeightGap.min, AugmentHeightGap.max + 1);
    }
}

bool GameLoop::IsClimbSettled() const {
    const RopeGun* rope = Rope();
    // Without a rope there is no seat to wait for, so the creature counts as settled.
    return !rope || (rope->IsSeated() && rope->SeatedSeconds() >= CardSettleSeconds);
}

void GameLoop::BeginAugmentOffer(E_AUGMENT kind) {
    if (!_rotation) _rotation = NewDealer();
    std::vector<const AugmentRow*> drawn;
    for (;;) {
        // Set inside the loop because OfferPool() reads it: each pass must release and draw from
        // the pool of the kind it is trying.
        _offerKind = kind;
        // Fewer than three cards left would not fill an offer, so the pool is released before the
        // draw.
        if (_rotation->Remaining(OfferPool()) <= 2) _rotation->Release(OfferPool());
        drawn = _rotation->Draw(OfferPool(), 3, nullptr);
        if (!drawn.empty()) break;
        // There is nothing left to fall back on, so the offer is closed, the next one scheduled
        // and time set going again.
        if (kind == E_AUGMENT::HARDSHIP) {
            FinishAugmentSelection();
            return;
        }
        // No card of the player's own: the pair goes straight to its hardship half.
        kind = E_AUGMENT::HARDSHIP;
    }
    // The hardship half opens while the first half is still marked as open, so the sound plays
    // once for the pair.
    if (!_isChoosingAugment) Play(Sfx::AugmentOpen);
    _offer = std::move(drawn);
    _offerKind = kind;
    // Each half of the pair gets one reroll; an unused one is not carried over.
    _rerollsLeft = 1;
    _isChoosingAugment = true;
    SetGrace(OfferGrace);
    SuppressDrag();
    Time::SetScale(0);
}

void GameLoop::ChooseAugment(int index) {
    if (index < 0 || !CanChooseAugment() || index >= static_cast<int>(_offer.size())) return;
    SuppressDrag();
    const AugmentRow* row = _offer[static_cast<size_t>(index)];
    // If the rotation does not accept the row, nothing is applied and the offer stays open.
    if (!_rotation || !_rotation->Select(row)) return;
    const bool hardship = _offerKind == E_AUGMENT::HARDSHIP;
    Play(hardship ? Sfx::DebuffSelect : Sfx::AugmentSelect);
    ApplyAugment(*row);
    if (hardship) {
        FinishAugmentSelection();
    } else {
        // A player card is always followed by an attempt at a hardship card; time stays stopped in
        // between, until FinishAugmentSelection sets the scale back.
        BeginAugmentOffer(E_AUGMENT::HARDSHIP);
    }
}

void GameLoop::RerollAugmentsFromUi() {
    if (!CanRerollAugments()) return;
    // The cards on show do not count toward the next three: 5 remaining with 3 shown leaves 2, so
    // the pool is released first.
    if (RemainingCandidates() - static_cast<int>(_offer.size()) <= 2) {
        _rotation->Release(OfferPool());
    }
    std::vector<const AugmentRow*> drawn = _rotation->Draw(OfferPool(), 3, &_offer);
    // An empty draw keeps the cards on show and does not use up the reroll.
    if (drawn.empty()) return;
    _offer = std::move(drawn);
    _rerollsLeft -= 1;
    Play(Sfx::Reroll);
    SetGrace(OfferGrace);
    SuppressDrag();
}

void GameLoop::FinishAugmentSelection() {
    _offer.clear();
    _isChoosingAugment = false;
    _augmentPending = false;
    _rerollsLeft = 0;
    // Outside PLAYING neither the schedule nor the time scale is touched, so closing an offer
    // cannot set time going under a pause.
    if (IsPlaying()) {
        ScheduleNextAugmentFloor();
        Time::SetScale(1);
    }
    SetGrace(PhaseGrace);
}

// Unlike FinishAugmentSelection, leaves the time scale and the schedule alone; EnterGameOver and
// ReturnToMenu set the scale themselves.
void GameLoop::ClearAugmentOffer() {
    _offer.clear();
    _isChoosingAugment = false;
    _augmentPending = false;
}

void GameLoop::ApplyAugment(const AugmentRow& row) {
    if (RunModifiers* modifiers = modifiers_.Get()) modifiers->Apply(row);
}

// --- fallback tap areas ---

Rect GameLoop::MenuButtonRect(float top) {
    Rect p = PortraitLayout::GuiPlayRect();
    // Sizes are shares of the play area: in one 1000 wide and 2000 high at the origin, a top of
    // 0.82 gives x 140, y 1640, width 720 and height 150.
    return Rect(p.x + 0.14f * p.width, p.y + top * p.height, 0.72f * p.width, 0.075f * p.height);
}

Rect GameLoop::ModeButtonRect(int index) {
    Rect p = PortraitLayout::GuiPlayRect();
    float a = 0.72f * p.width;
    float b = 0.062f * p.height;
    // In a play area 1000 high that starts at 0, a row is 62 high with a gap of 10, so index 0
    // starts at 480 and index 1 at 552.
    return Rect(p.x + (p.width - a) / 2, p.y + 0.48f * p.height + index * (b + 0.01f * p.height), a,
                b);
}

Rect GameLoop::AugmentCardRect(int index) {
    Rect p = PortraitLayout::GuiPlayRect();
    float a = 0.78f * p.width;
    float b = 0.16f * p.height;
    float c = 0.02f * p.height;
    // Three cards and two gaps take 0.52 of the height, and 0.42 of the rest goes above them. At
    // 1000 high the cards start at 201.6, 381.6 and 561.6, and an offer of fewer cards keeps the
    // same places.
    float top = p.y + (p.height - (3 * b + 2 * c)) * 0.42f;
    return Rect(p.x + (p.width - a) / 2, top + index * (b + c), a, b);
}

}  // namespace plimo
