/*
 * Builds the pause card and the settings panel from their screen layouts and runs them during a
 * climb. Build makes both under the UI root, Layout passes on the viewport, and Tick animates the
 * creature, closes the settings once the run is no longer paused and says when their art is
 * wanted. The sliders and toggles write straight to the stored preferences, so leaving the
 * settings only hides the panel. Either screen may fail to build, and the methods then do nothing
 * for it.
 */
#include "presentation/ClimbPauseScreens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "menus/PlimoPrototype.h"
#include "presentation/PlimoClimbUi.h"
#include "run/GameLoop.h"
#include "services/PlimoAudio.h"
#include "services/PlimoInventory.h"
#include "services/PlimoPreferences.h"
#include "services/PlimoViewport.h"
#include "ui/PlimoConfirm.h"
#include "ui/PlimoFigmaScreen.h"
#include "ui/PlimoPopOnEnable.h"
#include "ui/PlimoSliderInput.h"

namespace plimo {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using Entry = PlimoFigmaScreen::Entry;

constexpr const char* RestartLabel = "다시 시작하기";
constexpr const char* RestartQuestion = "처음부터 다시 할까요?";
constexpr const char* ToggleOn = "SFX/UI/ui_toggle_on";
constexpr const char* ToggleOff = "SFX/UI/ui_toggle_off";

// Rows use the same entry names, so the search is limited to one row's group. Returns null when
// the row has no such entry, which callers must check.
Entry* InRow(PlimoFigmaScreen& screen, int row, std::string_view name) {
    for (Entry* e : screen.In("setting/" + std::to_string(row))) {
        if (e->Name() == name) return e;
    }
    return nullptr;
}

void ShowEntry(Entry* e, bool shown) {
    if (e) e->Visible(shown);
}

}  // namespace

ClimbPauseScreens::ClimbPauseScreens() = default;
ClimbPauseScreens::~ClimbPauseScreens() = default;
ClimbPauseScreens::ClimbPauseScreens(ClimbPauseScreens&&) noexcept = default;
ClimbPauseScreens& ClimbPauseScreens::operator=(ClimbPauseScreens&&) noexcept = default;

void ClimbPauseScreens::Build(PlimoClimbUi& ui) {
    BuildPause(ui);
    BuildSettings(ui);
}

void ClimbPauseScreens::BuildPause(PlimoClimbUi& ui) {
    pause_ = PlimoFigmaScreen::TryBuild("Hud/Pause", &ui.Root()->gameObject(), ui.RegularFont(),
                                        ui.BoldFont(), PlimoClimbUi::Sound, true);
    if (!pause_) return;
    GameObject* root = &pause_->Root()->gameObject();
    // The run view gives resume and menu their actions.
    resume_ = pause_->Wire("btn/계속하기", {});
    home_ = pause_->Wire("btn/메인으로", {});
    // Holds the UI by reference, so it has to outlive this button.
    settingsButton_ = pause_->Wire("btn/설정", [&ui] { ui.OpenSettings(); });

    const auto font = ui.BoldFont();
    // A reference that can be tested replaces a raw pointer here, because the press comes much
    // later and the pause root may be gone by then.
    engine::Ref<GameObject> host = root;
    // The pill only opens the question. Retry is handed to the dialog as its action and is not
    // called from here.
    restart_ = PlimoConfirm::Pill(root, "Touch restart", RestartLabel, false, RestartX, RestartY,
                                  RestartWidth, font, [host, font] {
                                      if (GameObject* h = host.Get())
                                          PlimoConfirm::Ask(h, RestartQuestion, RestartLabel, font,
                                                            PlimoClimbUi::Retry);
                                  });

    Entry* popup = pause_->Find("pause-popup");
    Entry* plimo = pause_->Find("pause-plimo");
    auto* pop = root->AddComponent<PlimoPopOnEnable>();
    for (Entry* e : {popup, plimo}) {
        if (e) pop->targets.emplace_back(e->rect.Get());
    }
    if (plimo) {
        plimo_ = plimo->rect.Get();
        if (auto* image = plimo->rect->gameObject().GetComponent<engine::UiImage>())
            PlimoClimbUi::ShowEquippedPlimo(image);
    }

    // The card, its creature and the restart pill shrink about the frame point (195, 454); the
    // dim keeps the whole screen.
    const Vec2 frame = PlimoViewport::DesignSize;
    RectTransform* card = PlimoFigmaScreen::Rect("Pause card", root, 0, 0, frame.x, frame.y);
    // Pivot and anchored position name the same frame point, so the full-frame card does not
    // shift; only the scale then changes things. A child at distance d from that point ends up at
    // d times PauseCardScale.
    card->SetPivot({0.5f, 1 - PauseCardCentreY / frame.y});
    card->SetAnchoredPosition({frame.x / 2, -PauseCardCentreY});
    card->transform().SetLocalScale({PauseCardScale, PauseCardScale});
    // Moved in this order so that the popup comes first among the card's children and the creature
    // and the restart pill are drawn over it.
    std::vector<RectTransform*> moved;
    if (popup) moved.push_back(popup->rect.Get());
    if (plimo) moved.push_back(plimo->rect.Get());
    if (restart_) moved.push_back(&RectTransform::Of(restart_->gameObject()));
    for (RectTransform* r : moved) {
        // The same anchored place, now inside the card.
        const Vec2 at = r->AnchoredPosition();
        // The card covers the whole frame, so an anchored position means the same place in it as
        // it did under the root. The card's scale is what then shrinks the piece.
        r->transform().SetParent(&card->transform(), false);
        r->SetAnchoredPosition(at);
    }
}

void ClimbPauseScreens::BuildSettings(PlimoClimbUi& ui) {
    settings_ =
        PlimoFigmaScreen::TryBuild("Hud/Settings", &ui.Root()->gameObject(), ui.RegularFont(),
                                   ui.BoldFont(), PlimoClimbUi::Sound, false);
    if (!settings_) return;
    settings_->SetKeepBackground(true);
    if (Entry* plimo = settings_->Find("plimo")) {
        if (auto* image = plimo->rect->gameObject().GetComponent<engine::UiImage>())
            PlimoClimbUi::ShowEquippedPlimo(image);
    }
    BuildSlider(0, PlimoPreferences::MusicKey, PlimoPreferences::MusicVolume());
    BuildSlider(1, PlimoPreferences::EffectsKey, PlimoPreferences::EffectsVolume());
    BuildToggle(2, PlimoPreferences::VibrationKey, "진동", PlimoPreferences::Vibration());
    BuildToggle(3, PlimoPreferences::AimKey, "조준 점선", PlimoPreferences::AimDots());
    // Back and confirm do the same, since each change is already saved when it is made and there
    // is nothing to undo or apply.
    settings_->Wire("btn/back", [this] { CloseSettings(); });
    confirm_ = settings_->Wire("btn/확인", [this] { CloseSettings(); });
    // Hidden only after the rows are wired; OpenSettings switches it on.
    settings_->Root()->gameObject().SetActive(false);
}

// Call after Build, as without a settings screen it does nothing. The art starts as not wanted,
// and Tick asks for it later.
void ClimbPauseScreens::HoldArtUntilDue(const engine::GameObject& ui) {
    if (!settings_) return;
    settingsArt_.AddLarge(settings_->Root()->gameObject(), ui);
    settingsArt_.Want(false);
}

void ClimbPauseScreens::BuildSlider(int row, const char* key, float value) {
    Entry* track = InRow(*settings_, row, "slider-track");
    Entry* fill = InRow(*settings_, row, "slider-fill");
    Entry* knob = InRow(*settings_, row, "slider-knob");
    if (!track || !fill || !knob || !track->rect) {
        // An incomplete row is logged and left without a control, while the other rows still work.
        engine::Log::Warning("Settings row " + std::to_string(row) + " has no slider");
        return;
    }
    PlimoPrototype::UpdateSlider(track, fill, knob, value);
    const Vec2 size = track->rect->SizeDelta();
    // The touch area reaches past the track by the same amount on both sides: it starts at minus
    // the reach and is wider by twice the reach, which keeps it centred on the track.
    RectTransform* touch =
        PlimoFigmaScreen::Rect("Slider touch", &track->rect->gameObject(), -SliderReachX,
                               -SliderReachY, size.x + 2 * SliderReachX, size.y + 2 * SliderReachY);
    auto* image = touch->gameObject().AddComponent<engine::UiImage>();
    // Fully transparent, so it gives the touch area a graphic without showing one.
    image->SetColor({1, 1, 1, 0});
    auto* input = touch->gameObject().AddComponent<PlimoSliderInput>();
    // Positions are measured against the track and not the larger touch area, so the extra reach
    // does not shift the value.
    input->reference = track->rect.Get();
    input->start = 0;
    input->width = track->Node().w;
    // The callback outlives this call, so it keeps its own copy of the key. The entries are
    // captured as plain pointers and must live as long as the slider can be used.
    const std::string stored = key;
    input->changed = [track, fill, knob, stored](float x) {
        // The value is stored before ApplyAudio, which is not given it as an argument. This runs
        // for each reported change, so the sound follows the drag.
        engine::Prefs::SetFloat(stored, x);
        engine::Prefs::Save();
        PlimoPreferences::ApplyAudio();
        PlimoPrototype::UpdateSlider(track, fill, knob, x);
    };
}

void ClimbPauseScreens::BuildToggle(int row, const char* key, const char* name, bool isOn) {
    Entry* on = InRow(*settings_, row, "toggle-on");
    Entry* off = InRow(*settings_, row, "toggle-off");
    Entry* touch = InRow(*settings_, row, "btn/toggle");
    if (!on || !off || !touch) {
        engine::Log::Warning("Settings row " + std::to_string(row) + " has no toggle");
        return;
    }
    // Shows exactly one of the two pictures; used for the first state and again after each press.
    auto refresh = [on, off](bool value) {
        ShowEntry(on, value);
        ShowEntry(off, !value);
    };
    refresh(isOn);
    const std::string stored = key;
    engine::Button* button = settings_->Wire(touch, [stored, refresh] {
        // Reads the stored value at each press instead of trusting the state at build time; a
        // missing key counts as on. If it was 1, then 0 is saved, the off sound plays and the off
        // picture appears.
        const bool was = engine::Prefs::GetInt(stored, 1) != 0;
        engine::Prefs::SetInt(stored, was ? 0 : 1);
        engine::Prefs::Save();
        PlimoAudio::Play(was ? ToggleOff : ToggleOn, 1, PlimoClimbUi::PitchJitter,
                         PlimoAudio::DefaultCooldown);
        refresh(!was);
    });
    if (button) button->gameObject().SetName(std::string("Touch toggle/") + name);
}

void ClimbPauseScreens::Layout(const PlimoViewport& viewport) {
    if (pause_) pause_->ApplyViewport(viewport);
    if (settings_) settings_->ApplyViewport(viewport);
}

void ClimbPauseScreens::Tick(const GameLoop* loop) {
    if (!pause_ || !settings_) return;
    if (RectTransform* plimo = plimo_.Get(); plimo && plimo->gameObject().ActiveInHierarchy()) {
        // Width and height change in opposite directions, so the creature keeps nearly the same
        // area: s = 0.02 gives 1.02 by 0.98, or 0.9996. Unscaled time lets it breathe while the
        // game is paused.
        const float s = BreathAmount * std::sin(BreathRate * engine::Time::UnscaledNow());
        plimo->transform().SetLocalScale({1 + s, 1 - s});
    }
    // Settings belong to a paused run, so they close when the run resumes, ends or is gone. This
    // comes before the art request below, which then sees them closed in the same tick.
    if (SettingsOpen() && (!loop || loop->State() != E_PHASE::PAUSED)) CloseSettings();
    // Wanted from the moment of the pause, before the settings are opened, so that loading can
    // start ahead of the press.
    settingsArt_.Want(SettingsOpen() || (loop && loop->State() == E_PHASE::PAUSED));
}

void ClimbPauseScreens::OpenSettings() {
    GameObject* root = SettingsRoot();
    if (!root) return;
    // The coins held, as the menus' settings show them.
    if (Entry* coins = settings_->Find("coin-text"))
        coins->SetText(
            engine::Format::Apply("{0:N0}", std::max(PlimoInventory::Current().Coins(), 0)));
    // Moves the panel to the end of its siblings so that it is drawn over the pause card.
    root->transform().SetAsLastSibling();
    root->SetActive(true);
}

void ClimbPauseScreens::CloseSettings() {
    if (GameObject* root = SettingsRoot()) root->SetActive(false);
}

bool ClimbPauseScreens::SettingsOpen() const {
    GameObject* root = SettingsRoot();
    // Looks at the panel's own switch and not at its parents, matching what OpenSettings and
    // CloseSettings set.
    return root && root->ActiveSelf();
}

GameObject* ClimbPauseScreens::PauseRoot() const {
    return pause_ && pause_->Root() ? &pause_->Root()->gameObject() : nullptr;
}

GameObject* ClimbPauseScreens::SettingsRoot() const {
    return settings_ && settings_->Root() ? &settings_->Root()->gameObject() : nullptr;
}

}  // namespace plimo
