/*
 * Mirrors the current GameLoop into the bound widgets and sends button clicks back to it. OnCreate
 * caches components and wires the buttons once; from then on Refresh runs in each late update,
 * reads the loop afresh and passes it to the Map methods, which write through small helpers that
 * skip unbound widgets. The view remembers no phase between frames, so a click only has to change
 * the loop and the next Refresh shows the result. BlocksPointer stands outside that path and
 * answers from which objects are active, so its result depends on what the last Refresh showed or
 * hid.
 */
#include "presentation/GameUiView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/RisingHand.h"
#include "services/AugmentRow.h"
#include "services/GameTables.h"
#include "services/ModeRow.h"

namespace plimo {
namespace {

engine::Ref<GameUiView> gCurrent;

// Compares the object's own flag, not its state in the hierarchy, so a child under a hidden screen
// is not switched again each frame.
void Show(engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    Show(object.Get(), shown);
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) Show(&button->gameObject(), shown);
}

// The mapping runs every frame; a value equal to the text already there is dropped here.
void SetText(const engine::Ref<engine::UiText>& text, const std::string& value) {
    if (text && text->GetText() != value) text->SetText(value);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (button && button->Interactable() != on) button->SetInteractable(on);
}

// Runs the operation on the live loop, when there is one.
template <class F>
void OnClick(const engine::Ref<engine::Button>& button, F operation) {
    if (!button) return;
    // The loop is looked up at the click, not captured when wiring, so a button wired once acts on
    // whichever loop is current then and does nothing when there is none.
    button->OnClick().Add([operation] {
        if (GameLoop* loop = GameLoop::Current()) operation(*loop);
    });
}

// A null row blanks both texts, so a card does not keep the words of an earlier offer.
void ShowRow(const GameUiView::Choice& choice, const AugmentRow* row) {
    SetText(choice.title, row ? GameTables::Text(row->nameKey, row->id) : std::string());
    SetText(choice.description, row ? GameTables::Text(row->descKey, "") : std::string());
}

bool Inside(const engine::Ref<engine::GameObject>& screen, engine::Vec2 p) {
    engine::GameObject* o = screen.Get();
    if (!o || !o->ActiveInHierarchy()) return false;
    auto* rect = o->GetComponent<engine::RectTransform>();
    return rect && engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, p);
}

}  // namespace

GameUiView* GameUiView::Current() {
    return gCurrent.Get();
}

void GameUiView::OnCreate() {
    gCurrent = this;
    raycaster_ = gameObject().GetComponent<engine::GraphicRaycaster>();
    canvas_ = gameObject().GetComponent<engine::Canvas>();
    // Collected once: a button added to the interface later is not in the list that BlocksPointer
    // walks.
    for (engine::Button* b : gameObject().GetComponentsInChildren<engine::Button>(true))
        buttons_.emplace_back(b);
    // Looked up only here. If there is no health at this point MapHealth does nothing, and without
    // either one the hand never counts as near.
    health_ = engine::Objects::FindFirstOfType<PlayerHealth>();
    hand_ = engine::Objects::FindFirstOfType<RisingHand>();
    Wire();
    Refresh();
}

void GameUiView::OnDestroy() {
    // A newer view may already have taken the slot, and destroying the older one must not clear
    // it.
    if (gCurrent == this) gCurrent.Reset();
}

// Must run once per view, after `bind` is filled: it adds listeners, so a second call would run
// each operation twice per click.
void GameUiView::Wire() {
    OnClick(bind.startButton, [](GameLoop& l) { l.StartFromUi(); });
    OnClick(bind.backToMainButton, [](GameLoop& l) { l.BackToMainMenuFromUi(); });
    OnClick(bind.pauseButton, [](GameLoop& l) { l.PauseFromUi(); });
    OnClick(bind.resumeButton, [](GameLoop& l) { l.ResumeFromUi(); });
    OnClick(bind.menuButton, [](GameLoop& l) { l.ReturnToMenu(); });
    OnClick(bind.restartButton, [](GameLoop& l) { l.RestartFromUi(); });
    OnClick(bind.rerollButton, [](GameLoop& l) { l.RerollAugmentsFromUi(); });
    // The slot number is the mode number: MapModes fills slot i from row i of the mode table, so
    // both must keep the same order. The augment slots follow the order of the loop's offer in the
    // same way.
    for (size_t i = 0; i < bind.modes.size(); ++i) {
        OnClick(bind.modes[i].button,
                [i](GameLoop& l) { l.SelectModeFromUi(static_cast<int>(i)); });
    }
    for (size_t i = 0; i < bind.augments.size(); ++i) {
        OnClick(bind.augments[i].button,
                [i](GameLoop& l) { l.ChooseAugment(static_cast<int>(i)); });
    }
}

void GameUiView::OnLateUpdate() {
    Refresh();
}

void GameUiView::Refresh() {
    GameLoop* loop = GameLoop::Current();
    // Without a loop the widgets keep whatever they last showed.
    if (!loop) return;
    MapPhase(*loop);
    MapHealth(*loop);
    MapHand(*loop);
    if (loop->IsChoosingAugment()) MapAugments(*loop);
    if (loop->State() == E_PHASE::TITLE) MapModes(*loop);
}

void GameUiView::MapPhase(const GameLoop& loop) {
    const E_PHASE s = loop.State();
    const bool choosing = loop.IsChoosingAugment();
    Show(bind.titleScreen, s == E_PHASE::TITLE);
    // The HUD stays active beneath the pause, game over and augment screens. Those three each need
    // a different phase or condition, so at most one of them shows at a time.
    Show(bind.hudScreen, s != E_PHASE::TITLE);
    Show(bind.pauseScreen, s == E_PHASE::PAUSED);
    Show(bind.gameOverScreen, s == E_PHASE::GAME_OVER && !loop.IsOfferingRevive());
    Show(bind.augmentScreen, s == E_PHASE::PLAYING && choosing);
    Show(bind.pauseButton, s == E_PHASE::PLAYING && !choosing);

    const std::string stats =
        engine::Format::Apply("{0}층   높이 {1}", loop.Floor(), loop.Height());
    if (s == E_PHASE::TITLE)
        SetText(bind.bestHeight, engine::Format::Apply("최고 높이  {0}", loop.BestHeight()));
    // Checked after the Show calls above, so the label is already filled on the frame the HUD
    // appears.
    if (bind.hudScreen && bind.hudScreen->ActiveInHierarchy()) {
        std::string height;
        if (bind.compactHud) {
            height = engine::Format::Apply("높이 {0}", loop.Height());
        } else {
            const ModeRow* mode = GameTables::CurrentMode();
            height = stats + "   " + (mode ? GameTables::Text(mode->nameKey, mode->id) : "");
        }
        SetText(bind.heightLabel, height);
    }
    SetText(bind.floorLabel, engine::Format::Apply("층 {0}", loop.Floor()));
    if (s == E_PHASE::PAUSED) SetText(bind.pauseStats, stats);
    if (s == E_PHASE::GAME_OVER) {
        // Whole seconds, rounded down, then split into minutes and seconds: 125.7 becomes 125 and
        // reads 02:05.
        const auto t = static_cast<long long>(std::floor(loop.RunTime()));
        SetText(bind.resultStats, engine::Format::Apply("{0}\n{1:00}:{2:00}\n최고 높이  {3}", stats,
                                                        t / 60, t % 60, loop.BestHeight()));
        SetText(bind.deathReason, loop.DeathReason());
    }
    SetText(bind.floorBanner, engine::Format::Apply("{0}층", loop.Floor()));
    if (bind.floorBanner) {
        Show(&bind.floorBanner->gameObject(),
             s == E_PHASE::PLAYING && loop.ShowFloorBanner() && !choosing);
    }
}

void GameUiView::MapHealth(const GameLoop& loop) {
    PlayerHealth* health = health_.Get();
    if (!health) return;
    if (engine::Slider* bar = bind.healthBar.Get()) {
        // The share is spread over the slider's own range: 30 of 120 health is 0.25, which on a
        // slider from 0 to 8 gives 2. The divisor is at least 1, so a maximum of zero cannot
        // divide by zero.
        const float share =
            engine::Mathf::Clamp01(health->Current() / std::max(health->MaxHealth(), 1.f));
        bar->SetValueWithoutNotify(bar->MinValue() + share * (bar->MaxValue() - bar->MinValue()));
    }
    // Rounded up, so 0.2 health left reads 1 and not 0.
    SetText(bind.healthLabel,
            engine::Format::Apply("{0} / {1}", static_cast<long long>(std::ceil(health->Current())),
                                  static_cast<long long>(std::ceil(health->MaxHealth()))));
    RunModifiers* modifiers = loop.Modifiers();
    const int charges = modifiers ? modifiers->ShieldCharges() : 0;
    if (charges > 0) {
        if (!bind.compactHud) {
            SetText(bind.healthLabel,
                    engine::Format::Apply("{0} / {1} · 보호막 {2}",
                                          static_cast<long long>(std::ceil(health->Current())),
                                          static_cast<long long>(std::ceil(health->MaxHealth())),
                                          charges));
        }
        SetText(bind.shieldLabel, engine::Format::Apply("보호막 {0}", charges));
    }
    if (bind.shieldLabel) Show(&bind.shieldLabel->gameObject(), charges > 0);
    if (engine::UiImage* flash = bind.impactFlash.Get()) {
        float alpha = 0;
        if (loop.State() == E_PHASE::PLAYING) {
            // The flash fades in a straight line from the last hit: 0.11 s after it, half of
            // ImpactSeconds, alpha is 0.08. Outside PLAYING it is 0 at once.
            const float since = engine::Time::Now() - health->LastDamageTime();
            alpha = ImpactAlpha * engine::Mathf::Clamp01(1 - since / ImpactSeconds);
        }
        engine::Color c = flash->GetColor();
        if (c.a != alpha) flash->SetColor(c.WithAlpha(alpha));
    }
}

void GameUiView::MapHand(const GameLoop& loop) {
    RisingHand* hand = hand_.Get();
    PlayerHealth* health = health_.Get();
    // Only an upper bound: a body level with the surface or below it gives zero or a negative
    // distance and also counts as near.
    const bool near =
        hand && health && health->transform().Position().y - hand->SurfaceY() <= HandNear;
    const float delay = loop.HandDelayLeft();
    const float pause = hand ? hand->PauseRemaining() : 0;
    std::string label;
    // The start delay wins over a pause when both are running. Both countdowns round up, so the
    // last part of a second reads 1.
    if (delay > 0) {
        label = engine::Format::Apply("손 {0}", static_cast<long long>(std::ceil(delay)));
    } else if (pause > 0) {
        label = engine::Format::Apply("상승 정지 {0}", static_cast<long long>(std::ceil(pause)));
    } else {
        label = "손 접근 중";
    }
    SetText(bind.handLabel, label);
    // A running countdown shows the label and the warning even when the hand is far away.
    const bool shown = loop.State() == E_PHASE::PLAYING && !loop.IsChoosingAugment() &&
                       (near || std::max(delay, pause) > 0);
    if (bind.handLabel) Show(&bind.handLabel->gameObject(), shown);
    Show(bind.handWarning, shown);
}

void GameUiView::MapAugments(const GameLoop& loop) {
    const bool hard = loop.OfferKind() == E_AUGMENT::HARDSHIP;
    SetText(bind.augmentTitle, hard ? "디버프를 고르세요" : "증강을 고르세요");
    SetText(bind.augmentInfo,
            engine::Format::Apply("로테이션 {0} · 남은 {1}종\n선택한 카드는 이번 판에서 제외",
                                  loop.OfferCycle(), loop.RemainingCandidates()));
    SetInteractable(bind.rerollButton, loop.CanRerollAugments());
    SetText(bind.rerollLabel, engine::Format::Apply("새로고침 {0}/1", loop.RerollsLeft()));
    const auto& offer = loop.Offer();
    for (size_t i = 0; i < bind.augments.size(); ++i) {
        const Choice& choice = bind.augments[i];
        const bool shown = i < offer.size();
        Show(choice.button, shown);
        // Slots past the end of the offer are hidden and skipped before `offer[i]` is read: with
        // three slots and two cards, the third stops here.
        if (!shown) continue;
        SetInteractable(choice.button, loop.CanChooseAugment());
        ShowRow(choice, offer[i]);
    }
}

void GameUiView::MapModes(const GameLoop&) {
    const auto& modes = GameTables::Modes();
    const ModeRow* current = GameTables::CurrentMode();
    for (size_t i = 0; i < bind.modes.size(); ++i) {
        const Choice& choice = bind.modes[i];
        const bool shown = i < modes.size();
        Show(choice.button, shown);
        if (!shown) continue;
        const ModeRow& mode = modes[i];
        SetText(choice.title, GameTables::Text(mode.nameKey, mode.id));
        SetText(choice.description, engine::Format::Apply("손 x{0:0.##}", mode.handSpeedMul));
        // The mark follows the row's id; with no current mode no slot is marked.
        Show(choice.selected, current && current->id == mode.id);
    }
}

bool GameUiView::BlocksPointer(engine::Vec2 p) const {
    // The HUD screen is left out on purpose of the test: it is active throughout play, so listing
    // it would block every pointer inside its rectangle. HUD buttons are caught by the loop below.
    for (const auto* screen :
         {&bind.titleScreen, &bind.pauseScreen, &bind.gameOverScreen, &bind.augmentScreen}) {
        if (Inside(*screen, p)) return true;
    }
    for (const engine::Ref<engine::Button>& ref : buttons_) {
        engine::Button* b = ref.Get();
        // Interactable is not asked here, so a greyed-out button that is still shown keeps
        // blocking the pointer.
        if (!b || !b->IsActiveAndEnabled()) continue;
        engine::Graphic* target = b->TargetGraphic();
        if (!target || !target->IsActiveAndEnabled() || !target->RaycastTarget()) continue;
        if (engine::GraphicRaycaster::IsHit(*target, p)) return true;
    }
    engine::GraphicRaycaster* raycaster = raycaster_.Get();
    // The raycast catches graphics that are not button targets. Without a raycaster or an event
    // system the tests above decide alone.
    if (!raycaster || !engine::EventSystem::Current()) return false;
    // The list is a mutable member so that its storage is reused between queries; hits from an
    // earlier point must not count.
    hits_.clear();
    raycaster->Raycast(p, hits_);
    return !hits_.empty();
}

}  // namespace plimo
