/*
 * Announces a new best height by swapping the HUD's height read-out for a larger toast with a
 * trophy, the live height and the old best. Update runs all of it: it builds the toast once the
 * height pill exists, decides whether to fire, and derives visibility and scale from the time
 * since at_. While the toast is up, the HUD's number, unit and next plate are hidden; they return
 * when it goes.
 */
#include "presentation/ClimbRecordToast.h"

#include <algorithm>
#include <string>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "presentation/ClimbHud.h"
#include "presentation/PlimoClimbUi.h"
#include "run/GameLoop.h"
#include "services/PlimoLanguage.h"
#include "ui/PlimoFigmaScreen.h"

namespace plimo {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using UI = PlimoClimbUi;

constexpr const char* TitleText = "신기록 달성!";
constexpr float Width = 728;
constexpr float UnitGap = 16;
// The room left for the title once the trophy and its gap are taken out of the toast: 728 - 90 -
// 22 = 616.
constexpr float TitleRoom = 616;
constexpr float TrophyW = 90;
constexpr float TrophyGap = 22;
constexpr float TrophyY = -36;

float F(float design) {
    return UI::F(design);
}

engine::UiText* Line(GameObject* parent, std::string_view value, float x, float y, float w, float h,
                     int size, std::string_view hex, TextAnchor align, PlimoClimbUi& ui) {
    engine::UiText* t =
        UI::Label(parent, value, F(x), F(y), F(w), F(h), size, align, ui.BoldFont());
    t->SetColor(UI::Hex(hex));
    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    return t;
}

void SetX(engine::RectTransform& r, float x) {
    r.SetAnchoredPosition({x, r.AnchoredPosition().y});
}

}  // namespace

float ClimbRecordToast::ScaleAt(float t) {
    const float grow = 4 * t < 1 ? 0.6f + 0.46f * engine::Mathf::Clamp01(4 * t) : 1.f;
    const float shrink = engine::Mathf::Clamp01((Seconds - t) / 0.3f);
    return grow * shrink;
}

// Without a pill toast_ stays empty, so Update tries again on its next call. The x positions of
// title, value and unit are provisional: Update sets them from measured widths.
void ClimbRecordToast::Build(PlimoClimbUi& ui) {
    engine::RectTransform* pill = ui.Hud().HeightPill();
    if (!pill) return;
    engine::RectTransform* toast =
        PlimoFigmaScreen::Rect("New record", &pill->gameObject(), F(356 - ClimbHud::RecordAt.x),
                               F(174 - ClimbHud::RecordAt.y), F(Width), F(340));
    UI::Centre(toast);
    toast_ = toast;
    GameObject* t = &toast->gameObject();
    UI::ArtImage(t, PanelArt, F(-22), F(-9), F(772), F(384), false);
    engine::UiImage* trophy = UI::ArtImage(t, TrophyArt, F(175), F(36), F(90), F(84), true);
    trophy_ = &trophy->rectTransform();
    title_ = Line(t, PlimoLanguage::T(TitleText), 280, 44, 420, 70, 16, UI::PopupInk,
                  TextAnchor::MiddleLeft, ui);
    value_ = Line(t, "", 0, 120, 300, 150, 35, UI::PopupInk, TextAnchor::MiddleLeft, ui);
    unit_ = Line(t, "m", 0, 192, 80, 66, 14, UI::PopupInk, TextAnchor::MiddleLeft, ui);
    old_ = Line(t, "", 0, 252, Width, 50, 12, UI::PopupMuted, TextAnchor::MiddleCenter, ui);
    t->SetActive(false);
}

bool ClimbRecordToast::Showing() const {
    return toast_ && toast_->gameObject().ActiveSelf();
}

void ClimbRecordToast::Update(const GameLoop& loop, PlimoClimbUi& ui) {
    if (!toast_) Build(ui);
    engine::RectTransform* toast = toast_.Get();
    if (!toast) return;
    int h = loop.Height();
    const int best = loop.PreviousBestHeight();
    if (h <= 0) done_ = false;
    h = std::max(h, 0);
    const float now = engine::Time::UnscaledNow();
    // A best of 0 gives nothing to beat, so no toast. Equalling is not enough either: with a best
    // of 120, height 120 stays silent and 121 fires.
    if (!done_ && best > 0 && h > best && loop.State() == E_PHASE::PLAYING) {
        done_ = true;
        at_ = now;
        if (engine::UiText* title = title_.Get()) {
            title->SetText(PlimoLanguage::T(TitleText));
            PlimoLanguage::FitFont(*title);
        }
        if (engine::UiText* old = old_.Get()) {
            old->SetText(
                PlimoLanguage::Format("이전 최고 {0} m", engine::Format::Apply("{0:N0}", best)));
            PlimoLanguage::FitFont(*old);
        }
    }
    // at_ starts at -9, which puts t past the 2.6 s before the first firing. PAUSED counts as
    // live, so a pause leaves the toast up, while other states hide it at once.
    const float t = now - at_;
    const bool live = loop.State() == E_PHASE::PLAYING || loop.State() == E_PHASE::PAUSED;
    const bool active = t >= 0 && t < Seconds && live;
    if (toast->gameObject().ActiveSelf() != active) toast->gameObject().SetActive(active);

    ClimbHud& hud = ui.Hud();
    if (engine::UiText* number = hud.HeightLabel()) number->SetEnabled(!active);
    if (engine::UiText* unit = hud.HeightUnit()) unit->SetEnabled(!active);
    if (engine::RectTransform* plate = hud.NextPlate();
        plate && plate->gameObject().ActiveSelf() == active)
        plate->gameObject().SetActive(!active);
    if (!active) return;

    const float s = ScaleAt(t);
    toast->transform().SetLocalScale({s, s});
    engine::UiText* value = value_.Get();
    engine::UiText* unit = unit_.Get();
    if (value && unit) {
        const std::string shown = engine::Format::Apply("{0:N0}", h);
        if (value->GetText() != shown) value->SetText(shown);
        // Measured after the text is set, so the row is centred for the digits now on show. In
        // design pixels, a value 300 wide and a unit 60 wide start at (728 - 376) / 2 = 176 and
        // 492.
        const float vw = value->PreferredWidth();
        const float x = (F(Width) - (vw + F(UnitGap) + unit->PreferredWidth())) / 2;
        SetX(value->rectTransform(), x);
        SetX(unit->rectTransform(), x + vw + F(UnitGap));
    }
    if (engine::UiText* title = title_.Get(); title && trophy_) {
        // Centres trophy, gap and title as one row. A title 400 wide puts the trophy at 108 and
        // the title at 220; it ends at 620, again 108 short of the edge.
        const float trophyX = (F(TitleRoom) - title->PreferredWidth()) / 2;
        trophy_->SetAnchoredPosition({trophyX, F(TrophyY)});
        SetX(title->rectTransform(), trophyX + F(TrophyW) + F(TrophyGap));
    }
}

}  // namespace plimo
