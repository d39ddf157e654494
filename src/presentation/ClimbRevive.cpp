/*
 * Shows the paid revive offer and passes the player's answer to the game loop. Build creates the
 * dimmed layer, the card and its two buttons once, hidden. Update then polls the loop: it shows or
 * hides the layer when the offer starts or ends, and while it is up refreshes the entry animation,
 * countdown, price and coins held. The button handlers do not hide the card themselves; it goes
 * when the loop stops offering.
 */
#include "presentation/ClimbRevive.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "presentation/PlimoClimbUi.h"
#include "run/GameLoop.h"
#include "services/PlimoAudio.h"
#include "services/PlimoInventory.h"
#include "services/PlimoLanguage.h"
#include "services/PlimoViewport.h"
#include "ui/FigmaSurface.h"
#include "ui/PlimoFigmaScreen.h"
#include "ui/PlimoPressFeedback.h"

namespace plimo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using UI = PlimoClimbUi;

constexpr const char* TitleText = "코인으로 부활할까요?";
constexpr const char* HintText = "부활하면 이어서 플레이해요";
constexpr const char* SkipText = "이번 판 끝내기";
constexpr const char* EquipSound = "SFX/UI/ui_equip";
constexpr Color DimColor{0.2627451f, 0.13333334f, 0.24705882f, 0.50980395f};
constexpr Color Greyed{0.75f, 0.75f, 0.8f, 1};
constexpr float ButtonW = 842;
constexpr float CoinW = 61;
constexpr float CoinGap = 18;

// Design pixels to interface units: R is about 0.3304, so the 842 wide button becomes about 278.
// Font sizes do not pass through here.
float P(float design) {
    return design * ClimbRevive::R;
}

engine::UiImage* Art(GameObject* parent, const char* key, float x, float y, float w, float h,
                     bool aspect) {
    return UI::ArtImage(parent, key, P(x), P(y), P(w), P(h), aspect);
}

engine::UiText* Line(GameObject* parent, std::string_view value, float x, float y, float w, float h,
                     int size, std::string_view hex, bool strong, PlimoClimbUi& ui,
                     TextAnchor align = TextAnchor::MiddleCenter) {
    engine::UiText* t = UI::Label(parent, PlimoLanguage::T(value), P(x), P(y), P(w), P(h), size,
                                  align, strong ? ui.BoldFont() : ui.RegularFont());
    t->SetColor(UI::Hex(hex));
    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    return t;
}

// The touch area is a fully transparent image, there to give the button a target; the visible art
// is added as its children. Transitions are off, so a disabled button does not change its look by
// itself and Update has to tint the art.
engine::Button* Touch(GameObject* parent, const char* name, float y) {
    engine::RectTransform* r =
        PlimoFigmaScreen::Rect(name, parent, P(90), P(y), P(ButtonW), P(152));
    auto* hit = r->gameObject().AddComponent<engine::UiImage>();
    hit->SetColor({1, 1, 1, 0});
    auto* button = r->gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    button->SetTransition(engine::Button::Transition::None);
    r->gameObject().AddComponent<PlimoPressFeedback>()->SetButton(button);
    return button;
}

}  // namespace

// Shown at 10 with the offer ending at 15, the share at 12 is 3 / 5 = 0.6. The 0.01 floor avoids a
// division by zero for an offer with no length, and after the end the share stays 0.
float ClimbRevive::TimerShare(float now, float shownAt, float until) {
    return engine::Mathf::Clamp01(std::max(0.f, until - now) / std::max(0.01f, until - shownAt));
}

float ClimbRevive::EntryAlpha(float since) {
    return engine::Mathf::Clamp01(since / EntrySeconds);
}

// An ease-out from 0.9 to 1: halfway through the 0.2 s, a is 0.5 and the scale is already 0.9 +
// 0.1 * 0.75 = 0.975.
float ClimbRevive::EntryScale(float since) {
    const float a = EntryAlpha(since);
    return 0.9f + 0.1f * (1 - (1 - a) * (1 - a));
}

// The coin and cost texts start empty because they depend on the loop and the inventory, which
// Update reads.
void ClimbRevive::Build(PlimoClimbUi& ui) {
    const engine::Vec2 frame = PlimoViewport::DesignSize;
    engine::RectTransform* layer =
        PlimoFigmaScreen::Rect("Revive", &ui.Root()->gameObject(), 0, 0, frame.x, frame.y);
    layer_ = layer;
    GameObject* l = &layer->gameObject();
    engine::RectTransform* dim = UI::Stretch("Dim", l);
    dim->gameObject().AddComponent<engine::UiImage>()->SetColor(DimColor);

    engine::RectTransform* card = PlimoFigmaScreen::Rect(
        "Revive card", l, (frame.x - P(CardW)) / 2, (frame.y - P(CardH)) / 2, P(CardW), P(CardH));
    UI::Centre(card);
    card_ = card;
    GameObject* c = &card->gameObject();
    Art(c, "hud_revive_panel", -25.5f, -10.5f, 1074, 1018, false);
    Art(c, "hud_revive_heart", 90, 85, 842, 140, true);
    engine::RectTransform* plimoRect =
        PlimoFigmaScreen::Rect("Revive plimo", c, P(356), P(90), P(153), P(130));
    auto* plimo = plimoRect->gameObject().AddComponent<engine::UiImage>();
    plimo->SetRaycastTarget(false);
    UI::ShowEquippedPlimo(plimo);

    title_ = Line(c, TitleText, 0, 238, CardW, 90, 23, UI::PopupInk, true, ui);
    hint_ = Line(c, HintText, 0, 334, CardW, 64, 17, UI::PopupMuted, false, ui);
    engine::RectTransform* coins =
        PlimoFigmaScreen::Rect("Coins", c, P(273), P(435), P(476), P(96));
    Art(&coins->gameObject(), "hud_revive_coins", -12, -6, 500, 119, false);
    Art(&coins->gameObject(), "hud_coin_x", 80, 21, 55, 54, true);
    coins_ = Line(&coins->gameObject(), "", 145, 0, 310, 96, 15, UI::PopupInk, true, ui,
                  TextAnchor::MiddleLeft);
    // "You have 12,345 coins" shrinks onto its plate.
    coins_->SetResizeTextForBestFit(true);
    coins_->SetResizeTextMinSize(8);
    // The label is made at size 15 as well, so the fit can shrink the text but not enlarge it.
    coins_->SetResizeTextMaxSize(15);

    engine::Button* revive = Touch(c, "Touch revive", 562);
    GameObject* r = &revive->gameObject();
    fill_ = Art(r, "hud_revive_btn_blue", -11, -2.5f, 864, 172, false);
    coin_ = Art(r, "hud_coin_x", 161, 42, CoinW, 60, true);
    cost_ = Line(r, "", 0, 0, ButtonW, 140, 20, "ffffff", true, ui);
    // The loop is looked up at the press and nothing is captured, so the handler holds no pointer
    // to this object or to a loop that may be gone. Revive can still refuse here, which is why its
    // result picks the sound and volume.
    revive->OnClick().Add([] {
        GameLoop* loop = GameLoop::Current();
        if (!loop) return;
        const bool revived = loop->Revive();
        PlimoAudio::Play(revived ? EquipSound : UI::ClickSound,
                         revived ? EquipVolume : DeniedVolume, UI::PitchJitter,
                         PlimoAudio::DefaultCooldown);
    });
    revive_ = revive;

    engine::Button* skip = Touch(c, "Touch revive skip", 738);
    Art(&skip->gameObject(), "hud_revive_btn_cream", -11, -2.5f, 864, 172, false);
    skipText_ = Line(&skip->gameObject(), SkipText, 0, 0, ButtonW, 140, 20, UI::PopupInk, true, ui);
    skip->OnClick().Add([] {
        UI::Sound("tap");
        if (GameLoop* loop = GameLoop::Current()) loop->DeclineRevive();
    });
    skip_ = skip;

    // The pale track and the coloured bar share one rectangle. Update narrows the coloured one,
    // which uncovers the track.
    UI::Flat(c, P(140), P(918), P(TimerW), P(12), "f6dccb", P(6));
    FigmaSurface* timer = UI::Flat(c, P(140), P(918), P(TimerW), P(12), "df6684", P(6));
    timer->gameObject().SetName("Countdown");
    timer_ = &timer->rectTransform();

    // The group sits on the layer, so dim and card fade together, while the entry scale is applied
    // to the card alone. The layer starts inactive to match shown_, so the first offer counts as a
    // change.
    group_ = l->AddComponent<engine::CanvasGroup>();
    l->SetActive(false);
}

void ClimbRevive::Update(const GameLoop& loop, PlimoClimbUi&) {
    engine::RectTransform* layer = layer_.Get();
    if (!layer) return;
    const bool show = loop.State() == E_PHASE::GAME_OVER && loop.IsOfferingRevive();
    const float now = engine::Time::UnscaledNow();
    if (show != shown_) {
        shown_ = show;
        layer->gameObject().SetActive(show);
        if (show) {
            // Restarted for each offer, so a second one in the same run animates and counts down
            // from its own start. The fixed texts are translated again here, as the card is built
            // once and the language may have changed since.
            shownAt_ = now;
            for (auto [text, korean] :
                 {std::pair{title_.Get(), TitleText}, std::pair{hint_.Get(), HintText},
                  std::pair{skipText_.Get(), SkipText}}) {
                if (!text) continue;
                text->SetText(PlimoLanguage::T(korean));
                PlimoLanguage::FitFont(*text);
            }
        }
    }
    if (!show) return;

    const float since = now - shownAt_;
    if (group_) group_->SetAlpha(EntryAlpha(since));
    if (card_) {
        const float s = EntryScale(since);
        card_->transform().SetLocalScale({s, s});
    }
    if (engine::RectTransform* timer = timer_.Get()) {
        // The offer's end has to be on the same unscaled clock as now, or the share would be
        // meaningless. At 0.6 the bar is 743 * 0.6 = 445.8 design pixels wide; at 0 it is switched
        // off.
        const float share = TimerShare(now, shownAt_, loop.ReviveOfferUntil());
        timer->SetSizeDelta({P(TimerW) * share, timer->SizeDelta().y});
        timer->gameObject().SetActive(share > 0);
    }

    // Read on each call while the offer is up, so price text, button and tint follow the coins if
    // they change meanwhile.
    const bool affordable = loop.CanAffordRevive();
    engine::UiText* cost = cost_.Get();
    if (cost) {
        const std::string value = affordable
                                      ? PlimoLanguage::Format("{0}코인으로 부활", loop.ReviveCost())
                                      : PlimoLanguage::Format("{0} 코인 부족", loop.ReviveCost());
        if (cost->GetText() != value) {
            cost->SetText(value);
            PlimoLanguage::FitFont(*cost);
        }
        const float width = cost->PreferredWidth();
        // Centres coin, gap and text as one row. In design pixels, a text 463 wide makes a row of
        // 463 + 61 + 18 = 542, and the coin goes to (842 - 542) / 2 = 150.
        const float coinX = (P(ButtonW) - (width + P(CoinW + CoinGap))) / 2;
        if (engine::UiImage* coin = coin_.Get()) {
            auto& r = coin->rectTransform();
            r.SetAnchoredPosition({coinX, r.AnchoredPosition().y});
        }
        auto& r = cost->rectTransform();
        // The label is as wide as the button and centres its text, so its own inset is taken off
        // again. In the example the text should start at 150 + 79 = 229 and would start at 189.5,
        // so the label moves by 39.5.
        r.SetAnchoredPosition({coinX + P(CoinW + CoinGap) - (P(ButtonW) - width) / 2, 0});
    }
    const int held = std::max(PlimoInventory::Current().Coins(), 0);
    UI::SetText(coins_.Get(),
                PlimoLanguage::Format("보유 코인 {0}", engine::Format::Apply("{0:N0}", held)));
    if (engine::Button* revive = revive_.Get()) revive->SetInteractable(affordable);
    if (engine::UiImage* fill = fill_.Get()) fill->SetColor(affordable ? Color::White() : Greyed);
}

}  // namespace plimo
