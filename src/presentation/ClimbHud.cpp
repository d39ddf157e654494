/*
 * Creates the in-run HUD objects once, then refreshes them from the run's state, the hp and the
 * danger value. BuildFlashes and Build make the pieces and keep references to them, Layout places
 * them for a viewport, and Update writes new texts, sprites, widths and alphas into them. Layout
 * starts from fixed design positions, so it can be repeated. The last hp, the shown heart count
 * and the warning's visibility are carried from one Update to the next, which is how a lost heart
 * is noticed and the warning fades instead of jumping.
 */
#include "presentation/ClimbHud.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "presentation/PlimoClimb.h"
#include "presentation/PlimoClimbUi.h"
#include "run/GameLoop.h"
#include "services/PlimoLanguage.h"
#include "services/PlimoViewport.h"
#include "ui/FigmaSurface.h"
#include "ui/PlimoFigmaScreen.h"
#include "ui/PlimoMotion.h"
#include "ui/PlimoPressFeedback.h"

namespace plimo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using UI = PlimoClimbUi;

constexpr const char* NextTitle = "다음 층까지";
constexpr const char* WarningText = "손이 다가와요!";
// Alpha 0 keeps the flash invisible after building. Update never touches it; whoever drives it
// gets the image through HurtFlash().
constexpr Color HurtColor{1, 0.35f, 0.55f, 0};
constexpr float HandGlowTop = 0.32f;
// The frame rectangles whose screen edges the pause button and the hearts follow.
constexpr engine::Rect PauseFrame{336, 56, 38, 38};
constexpr engine::Rect HeartsFrame{16, 50, 104, 44};
// The warning sits this share of the pill's height lower than designed.
constexpr float WarningDrop = 0.3f;
// The sine runs at 1.4 half-waves a second, so a beat comes about every 0.71 s. The power sharpens
// it: where the sine is at half height, the pulse is only 0.5^6, about 0.016.
constexpr float PulseRate = 1.4f;
constexpr float PulsePower = 6;
// The glow's alpha is danger times 0.3 to 0.8: the base keeps it visible between beats and the
// pulse adds up to 0.5.
constexpr float GlowBase = 0.3f;
constexpr float GlowPulse = 0.5f;
// The ink plate, in design pixels of the pill: from just above the number to below the track.
constexpr float PlatePad = 28;
constexpr float PlateTop = 72;
// The progress track ends at 240 + 59 + 14 = 313, so the plate reaches 23 pixels below it. Moving
// the next-floor row means moving this too.
constexpr float PlateBottom = 336;
constexpr float PlateRadius = 56;

// From design pixels of the 1440-wide page to units of the 390-wide frame: 420 becomes 113.75,
// which is PillWidth. Values already in frame units, such as WallInset or UnitGap, must not pass
// through here.
float F(float figma) {
    return UI::F(figma);
}

}  // namespace

// One half sine wave over EdgeFlashSeconds: 0 at the loss, the 0.9 peak after 0.25 s, 0 again at
// 0.5 s. From there on the result is exactly 0, not the tiny rounding rest that the sine of a
// float pi leaves.
float ClimbHud::EdgeAlpha(float sinceLoss) {
    float x = engine::Mathf::Clamp01(sinceLoss / EdgeFlashSeconds);
    return x < 1 ? EdgePeak * std::sin(std::numbers::pi_v<float> * x) : 0;
}

// Counts down within the floor: 250 m gives 50 and 299 m gives 1. On a floor line the remainder is
// 0, so a whole floor is left and the result is never 0. Negative heights count as 0.
int ClimbHud::NextMeters(int height) {
    return GameLoop::FloorSize - std::max(height, 0) % GameLoop::FloorSize;
}

float ClimbHud::FillWidth(int height) {
    float part = static_cast<float>(std::max(height, 0) % GameLoop::FloorSize);
    // At 250 m the part is 50 and the fill 50 * 113.75 / 100 = 56.875. MinFill equals the track's
    // own height of 14 design pixels, so the rounded ends keep their shape; it applies up to 3 m
    // into a floor, where the plain result would be 3.41 or less.
    return std::max(MinFill, part * PillWidth / GameLoop::FloorSize);
}

float ClimbHud::Pulse(float time) {
    return std::pow(std::abs(std::sin(PulseRate * std::numbers::pi_v<float> * time)), PulsePower);
}

void ClimbHud::BuildFlashes(PlimoClimbUi& ui, GameObject* canvas) {
    ui_ = &ui;
    // The creation order is the drawing order: the hurt flash lies lowest, then the hand glow,
    // then the edge glow.
    engine::RectTransform* hurt = UI::Stretch("Hurt flash", canvas);
    auto* hurtImage = hurt->gameObject().AddComponent<engine::UiImage>();
    hurtImage->SetColor(HurtColor);
    // The flash spans the canvas, so as a raycast target it could catch touches meant for the game
    // even while transparent.
    hurtImage->SetRaycastTarget(false);
    hurtFlash_ = hurtImage;

    engine::UiImage* glow = UI::Full("Hand glow", canvas, UI::Face("bottom_glow"));
    // Lowers the top anchor so that the glow ends at 32% of the canvas height.
    glow->rectTransform().SetAnchorMax({1, HandGlowTop});
    glow->SetColor({1, 1, 1, 0});
    dangerGlow_ = glow;

    engine::UiImage* edge = UI::Full("Edge glow", canvas, UI::Face("edge_glow"));
    edge->SetColor({1, 1, 1, 0});
    edgeGlow_ = edge;
}

void ClimbHud::Build(PlimoClimbUi& ui, GameObject* climb) {
    ui_ = &ui;
    BuildPause(ui, climb);
    BuildHeightPill(ui, climb);
    BuildHearts(ui, climb);
    BuildWarning(ui, climb);
}

// A round button, as the radius 56 is half of its 112 size. No click action is attached here; the
// owner takes the button from PauseButton() and gives it one.
void ClimbHud::BuildPause(PlimoClimbUi&, GameObject* climb) {
    engine::RectTransform* pause =
        PlimoFigmaScreen::Rect("Pause", climb, F(PauseAt.x), F(PauseAt.y), F(112), F(112));
    pauseRoot_ = pause;
    FigmaSurface* face = UI::Surface(&pause->gameObject(), 0, 0, F(112), F(112), UI::Hex("fff8ee"),
                                     UI::Hex("fff8ee"), F(56), UI::Hex("f0d4cc"), 1.2125f);
    face->gameObject().SetName("Touch pause");
    face->SetRaycastTarget(true);
    // The two bars span 36 to 76 with a gap of 14 between them, which centres the pair on 56, the
    // middle of the button.
    for (float x : {36.f, 63.f}) {
        UI::Surface(&face->gameObject(), F(x), F(31), F(13), F(49), UI::Hex("482b4e"),
                    UI::Hex("482b4e"), F(6.5f), Color::Clear(), 0);
    }
    auto* button = face->gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    face->gameObject().AddComponent<PlimoPressFeedback>()->SetButton(button);
    pauseButton_ = button;
}

// Both inks must reach MinContrast, so the weaker of the two decides whether a plate is needed.
bool ClimbHud::InksRead(Color backdrop) {
    return Color::Contrast(UI::Hex(HeightInk), backdrop) >= MinContrast &&
           Color::Contrast(UI::Hex(NextInk), backdrop) >= MinContrast;
}

// Texts that change are built empty or with a placeholder, and UpdateHeight fills them. The theme
// is read only here, so an ink plate is present or absent for as long as this pill exists.
void ClimbHud::BuildHeightPill(PlimoClimbUi& ui, GameObject* climb) {
    const Color ink = UI::Hex(HeightInk);
    engine::RectTransform* pill = PlimoFigmaScreen::Rect("Height", climb, F(RecordAt.x),
                                                         F(RecordAt.y), F(RecordWidth), F(313));
    heightPill_ = pill;
    GameObject* p = &pill->gameObject();
    // On a backdrop too dark for the inks (the night sky) the number and the next-floor row sit
    // on a milk plate, drawn first so that it lies behind them.
    const auto colors = PlimoClimb::ColorsOf(PlimoClimb::SelectedThemeKey());
    if (colors && !InksRead(colors->backdrop)) {
        // The plate sticks out 28 pixels on each side, giving 420 + 56 = 476 wide, and starts at
        // 72. The floor pill ends at 60 and so stays clear of it, having its own background.
        engine::RectTransform* plate =
            PlimoFigmaScreen::Rect("Ink plate", p, -F(PlatePad), F(PlateTop),
                                   F(RecordWidth + 2 * PlatePad), F(PlateBottom - PlateTop));
        inkPlate_ = UI::MilkPlate(&plate->gameObject(), plate->SizeDelta().x, plate->SizeDelta().y,
                                  F(PlateRadius));
    }

    FigmaSurface* floorPill = UI::Flat(p, F(151), 0, F(118), F(60), "fff0d5", F(30));
    engine::UiText* floor = UI::Label(&floorPill->gameObject(), "", 0, 0, F(118), F(60), 10,
                                      TextAnchor::MiddleCenter, ui.BoldFont());
    floor->SetColor(UI::Hex("78513b"));
    floor->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // A longer floor word ("Floor 12") shrinks into the pill.
    floor->SetResizeTextForBestFit(true);
    floor->SetResizeTextMinSize(6);
    floor->SetResizeTextMaxSize(10);
    floorLabel_ = floor;

    engine::UiText* number =
        UI::Label(p, "0", 0, F(63), F(321), F(174), 47, TextAnchor::MiddleLeft, ui.BoldFont());
    number->SetColor(ink);
    // Long numbers may run past the box instead of wrapping. The x given above is only a start,
    // since UpdateHeight centres number and unit together from their measured widths.
    number->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    heightLabel_ = number;
    engine::UiText* unit =
        UI::Label(p, "m", 0, F(160), F(80), F(66), 14, TextAnchor::MiddleLeft, ui.BoldFont());
    unit->SetColor(ink);
    heightUnit_ = unit;
    UI::Rim(number);
    UI::Rim(unit);

    engine::RectTransform* plate =
        PlimoFigmaScreen::Rect("Next floor", p, 0, F(240), F(420), F(73));
    nextPlate_ = plate;
    GameObject* n = &plate->gameObject();
    const Color muted = UI::Hex(NextInk);
    engine::UiText* title =
        UI::Label(n, NextTitle, 0, 0, F(300), F(52), 9, TextAnchor::MiddleLeft, ui.BoldFont());
    title->SetColor(muted);
    nextTitle_ = title;
    engine::UiText* value =
        UI::Label(n, "", F(220), 0, F(200), F(52), 9, TextAnchor::MiddleRight, ui.BoldFont());
    value->SetColor(muted);
    value->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    nextLabel_ = value;
    UI::Flat(n, 0, F(59), F(420), F(14), "e3b9c2", F(7));
    // Drawn after the track at the same place, so it covers the track's left part. The width of
    // 140 lasts only until the first UpdateHeight.
    FigmaSurface* fill = UI::Flat(n, 0, F(59), F(140), F(14), "cf5b43", F(7));
    fill->gameObject().SetName("Fill");
    nextFill_ = &fill->rectTransform();
}

void ClimbHud::BuildHearts(PlimoClimbUi& ui, GameObject* climb) {
    engine::RectTransform* row =
        PlimoFigmaScreen::Rect("Hearts", climb, F(HeartsAt.x), F(HeartsAt.y), F(186), F(54));
    heartPill_ = row;
    // Both sprites are held for the HUD's lifetime, so that UpdateHearts can swap them without
    // asking for the art again.
    heartFull_ = PlimoFigmaScreen::Art("hud_play_heart_full");
    heartEmpty_ = PlimoFigmaScreen::Art("hud_play_heart_empty");
    for (int i = 0; i < HeartCount; ++i) {
        // A step of 64 with hearts 58 wide leaves gaps of 6, and 2 * 64 + 58 = 186 is the row's
        // width. Changing HeartCount also means changing that width and the x of the extra label
        // at 196.
        engine::RectTransform* r =
            PlimoFigmaScreen::Rect("Heart " + std::to_string(i + 1), &row->gameObject(),
                                   F(64.f * static_cast<float>(i)), 0, F(58), F(54));
        auto* image = r->gameObject().AddComponent<engine::UiImage>();
        image->SetSprite(heartFull_);
        image->SetEnabled(heartFull_ != nullptr);
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        hearts_[static_cast<size_t>(i)] = image;
    }
    engine::UiText* extra = UI::Label(&row->gameObject(), "", F(196), 0, 50, 14.625f, 16,
                                      TextAnchor::MiddleLeft, ui.BoldFont());
    extra->SetColor(Color::White());
    auto* outline = extra->gameObject().AddComponent<engine::Outline>();
    outline->SetEffectColor(UI::Hex("482b4e"));
    heartExtra_ = extra;
}

void ClimbHud::BuildWarning(PlimoClimbUi& ui, GameObject* climb) {
    engine::RectTransform* w = PlimoFigmaScreen::Rect("Hand warning", climb, F(WarningAt.x),
                                                      F(WarningAt.y), F(346), F(65));
    warning_ = w;
    GameObject* o = &w->gameObject();
    UI::Flat(o, 0, 0, F(346), F(65), "fff1f3", F(32));
    FigmaSurface* badge = UI::Flat(o, F(22), F(15), F(34), F(34), "af4668", F(17));
    engine::UiText* bang = UI::Label(&badge->gameObject(), "!", 0, 0, F(34), F(34), 8,
                                     TextAnchor::MiddleCenter, ui.BoldFont());
    bang->SetColor(Color::White());
    engine::UiText* label = UI::Label(o, WarningText, F(70), F(10), F(262), F(45), 9,
                                      TextAnchor::MiddleCenter, ui.BoldFont());
    label->SetColor(UI::Hex("97435e"));
    label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    warningLabel_ = label;
    auto* group = o->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    // The group stays active while its alpha is 0, so it must let touches through to what lies
    // below.
    group->SetBlocksRaycasts(false);
    warningGroup_ = group;
}

// Every call sets scale and position afresh from the design constants, so repeated calls do not
// add up.
void ClimbHud::Layout(const PlimoViewport& viewport) {
    const Vec2 pauseOffset = viewport.Anchor("pause", PauseFrame);
    const Vec2 heartsOffset = viewport.Anchor("hearts", HeartsFrame);
    auto place = [](engine::RectTransform* r, Vec2 at, Vec2 offset, bool followX) {
        if (!r) return;
        r->transform().SetLocalScale({1, 1});
        // Design y grows downwards and anchored y upwards, hence the minus sign. The height pill
        // and the warning take only the vertical offset, which keeps them in place across the
        // width.
        r->SetAnchoredPosition({(followX ? offset.x : 0) + F(at.x), -(F(at.y) + offset.y)});
    };
    place(pauseRoot_.Get(), PauseAt, pauseOffset, true);
    place(heightPill_.Get(), RecordAt, pauseOffset, false);
    place(warning_.Get(), WarningAt, pauseOffset, false);
    place(heartPill_.Get(), HeartsAt, heartsOffset, true);
    UI::Grow(heartPill_.Get(), {0, 1}, HeartScale);
    UI::Grow(pauseRoot_.Get(), {1, 1}, HudScale);
    UI::Grow(heightPill_.Get(), {0.5f, 1}, HudScale);
    UI::Grow(warning_.Get(), {0.5f, 1}, HudScale);
    // Has to follow the placing above, which would overwrite the drop. The pill's unscaled height
    // of about 84.8 units gives a drop of about 25.4.
    if (engine::RectTransform* w = warning_.Get(); w && heightPill_) {
        w->SetAnchoredPosition(w->AnchoredPosition() -
                               Vec2{0, WarningDrop * heightPill_->SizeDelta().y});
    }
    // Must come last, as it corrects the final positions and reads the pause button's final scale.
    KeepOffWalls();
}

void ClimbHud::KeepOffWalls() {
    // The shaft's walls cover the frame's sides: the corner buttons move inside them.
    if (engine::RectTransform* pause = pauseRoot_.Get()) {
        const float scale = pause->transform().LocalScale().x;
        const Vec2 at = pause->AnchoredPosition();
        // The size delta ignores the scale, so the drawn width is worked out here. With the left
        // edge at 320 and a drawn width of 40, the right edge is 360; the limit is 390 - 38 = 352,
        // so the button moves left by 8.
        const float right = at.x + pause->SizeDelta().x * scale;
        const float limit = PlimoViewport::DesignSize.x - WallInset;
        if (right > limit) pause->SetAnchoredPosition({at.x - (right - limit), at.y});
    }
    if (engine::RectTransform* hearts = heartPill_.Get()) {
        const Vec2 at = hearts->AnchoredPosition();
        if (at.x < WallInset) hearts->SetAnchoredPosition({WallInset, at.y});
    }
}

void ClimbHud::Show(bool shown) {
    // The pause button is left out, so its visibility is not changed here. SetActive is called
    // only on a real change, as this runs on every Update.
    for (engine::RectTransform* r : {heightPill_.Get(), heartPill_.Get(), warning_.Get()}) {
        if (r && r->gameObject().ActiveSelf() != shown) r->gameObject().SetActive(shown);
    }
}

void ClimbHud::Update(const GameLoop& loop, float hp, float danger) {
    // Unscaled time keeps the flash, the pulse and the fade moving when the game's time scale is
    // 0.
    const float now = engine::Time::UnscaledNow();
    // Whole hearts are compared: from 2.4 to 2.1 both round up to 3 and nothing flashes, while
    // from 2.1 to 2.0 the count falls to 2 and the flash starts. The initial lastHp_ of -1 keeps
    // the first call from counting as a loss.
    if (lastHp_ >= 0 && std::ceil(hp) < std::ceil(lastHp_)) edgeAt_ = now;
    lastHp_ = hp;
    if (engine::UiImage* edge = edgeGlow_.Get())
        edge->SetColor({1, 1, 1, EdgeAlpha(now - edgeAt_)});

    const float b = Pulse(now);
    if (engine::UiImage* glow = dangerGlow_.Get())
        glow->SetColor({1, 1, 1, danger * (GlowBase + GlowPulse * b)});

    const bool shown = loop.State() == E_PHASE::PLAYING || loop.State() == E_PHASE::PAUSED;
    Show(shown);
    if (shown) {
        UpdateHeight(loop);
        UpdateHearts(hp);
        if (ui_) ui_->RecordToast().Update(loop, *ui_);
    }

    const float target = danger > UI::WarningDanger ? 1.f : 0.f;
    const float step = WarningRate * engine::Time::UnscaledDelta();
    // Moves towards the target by at most one step without overshooting: from 0.2 with a step of
    // 0.06 it goes to 0.26. At WarningRate 4 a full fade takes a quarter of a second.
    warningShown_ = std::clamp(target, warningShown_ - step, warningShown_ + step);
    if (engine::CanvasGroup* group = warningGroup_.Get())
        group->SetAlpha((0.8f + 0.2f * b) * warningShown_);
}

float ClimbHud::WarningAlpha() const {
    engine::CanvasGroup* group = warningGroup_.Get();
    // The group keeps its last alpha when the object is switched off, so the active state has to
    // be checked as well.
    if (!group || !warning_ || !warning_->gameObject().ActiveInHierarchy()) return 0;
    return group->Alpha();
}

void ClimbHud::UpdateHeight(const GameLoop& loop) {
    UI::SetText(floorLabel_.Get(), engine::Format::Apply(PlimoLanguage::T("{0}층"), loop.Floor()));
    const int h = std::max(loop.Height(), 0);
    // Must be set before the widths are measured below, or the centring would use the previous
    // digits.
    UI::SetText(heightLabel_.Get(), engine::Format::Apply("{0:N0}", h));

    engine::UiText* number = heightLabel_.Get();
    engine::UiText* unit = heightUnit_.Get();
    if (number && unit) {
        const float nw = number->PreferredWidth();
        // Centres number, gap and unit as one block. If the number is 60 wide and the unit
        // 15.9375, the block is 80, so the number starts at 16.875 and the unit at 80.9375.
        const float x = (PillWidth - (nw + UnitGap + unit->PreferredWidth())) / 2;
        const float numberY = number->rectTransform().AnchoredPosition().y;
        const float unitY = unit->rectTransform().AnchoredPosition().y;
        number->rectTransform().SetAnchoredPosition({x, numberY});
        unit->rectTransform().SetAnchoredPosition({x + nw + UnitGap, unitY});
    }

    UI::SetText(nextLabel_.Get(), engine::Format::Apply("{0} m", NextMeters(h)));
    if (engine::RectTransform* fill = nextFill_.Get())
        fill->SetSizeDelta({FillWidth(h), fill->SizeDelta().y});

    const std::string title = PlimoLanguage::T(NextTitle);
    // The title doubles as the sign of a language change: only when its translation differs from
    // what is shown are fonts fitted and the warning translated again. The floor label already has
    // its new text by then.
    if (engine::UiText* t = nextTitle_.Get(); t && t->GetText() != title) {
        t->SetText(title);
        PlimoLanguage::FitFont(*t);
        if (engine::UiText* w = warningLabel_.Get()) {
            w->SetText(PlimoLanguage::T(WarningText));
            PlimoLanguage::FitFont(*w);
        }
        if (engine::UiText* f = floorLabel_.Get()) PlimoLanguage::FitFont(*f);
    }
}

void ClimbHud::UpdateHearts(float hp) {
    // Rounds up, so any remaining part of a heart still shows as a full one.
    const int n = static_cast<int>(std::ceil(hp));
    if (shownHearts_ >= 0 && n < shownHearts_ && ui_) {
        // A fall from 3 to 1 breaks hearts 1 and 2. A fall from 5 to 4 breaks none, as only the
        // extra count changes. The bounds also keep the index valid, which Heart() does not check.
        for (int i = std::max(n, 0); i < std::min(shownHearts_, HeartCount); ++i) {
            if (engine::UiImage* heart = Heart(i); heart && ui_->Root())
                PlimoMotion::BreakHeart(heart, &ui_->Root()->gameObject());
        }
    }
    // Runs after the break effect, so BreakHeart is called while the image still has its full
    // sprite.
    for (int i = 0; i < HeartCount; ++i) {
        engine::UiImage* heart = Heart(i);
        if (!heart) continue;
        const std::shared_ptr<engine::Sprite>& sprite = i < n ? heartFull_ : heartEmpty_;
        if (heart->GetSprite() != sprite) heart->SetSprite(sprite);
        heart->SetEnabled(sprite != nullptr);
    }
    shownHearts_ = n;
    // With hp 5 this shows "+2"; at three hearts or fewer the label is emptied.
    UI::SetText(heartExtra_.Get(),
                n > HeartCount ? engine::Format::Apply("+{0}", n - HeartCount) : std::string());
}

}  // namespace plimo
