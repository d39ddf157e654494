/*
 * Fills the receipt shown after a run and counts its height up. Build wires the exported screen
 * and leaves it hidden; Fill and Update write its values, but switching it on is left to the
 * holder of Root(). Update waits for a game over with no revive on offer, calls Fill once, then
 * refreshes the counted texts on each call. The methods tolerate a screen that could not be built.
 */
#include "presentation/ClimbResult.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "presentation/PlimoClimbUi.h"
#include "run/GameLoop.h"
#include "run/RunModifiers.h"
#include "services/PlimoLanguage.h"
#include "ui/PlimoFigmaScreen.h"
#include "ui/PlimoPopOnEnable.h"

namespace plimo {
namespace {

using Entry = PlimoFigmaScreen::Entry;

// Skips names the layout lacks, and leaves a text alone when it already shows the value, since
// Update calls this for each frame of the count.
void SetEntry(PlimoFigmaScreen& screen, std::string_view name, const std::string& value) {
    if (Entry* e = screen.Find(name); e && (!e->text || e->text->GetText() != value))
        e->SetText(value);
}

}  // namespace

// Defaulted here rather than in the header because unique_ptr needs the complete PlimoFigmaScreen
// to delete it.
ClimbResult::ClimbResult() = default;
ClimbResult::~ClimbResult() = default;
ClimbResult::ClimbResult(ClimbResult&&) noexcept = default;
ClimbResult& ClimbResult::operator=(ClimbResult&&) noexcept = default;

// A cubic ease-out: for height 200 at 0.4 s, d is 0.5, eased is 1 - 0.125 = 0.875 and the result
// 175. Negative heights count as 0.
int ClimbResult::CountedHeight(int height, float since) {
    const float d = engine::Mathf::Clamp01(since / CountSeconds);
    const float eased = 1 - (1 - d) * (1 - d) * (1 - d);
    return static_cast<int>(std::nearbyint(eased * static_cast<float>(std::max(height, 0))));
}

void ClimbResult::Build(PlimoClimbUi& ui) {
    screen_ = PlimoFigmaScreen::TryBuild("Hud/Result", &ui.Root()->gameObject(), ui.RegularFont(),
                                         ui.BoldFont(), PlimoClimbUi::Sound, true);
    if (!screen_) return;
    // The run view gives "메인으로" its action.
    home_ = screen_->Wire("btn/메인으로", {});
    retry_ = screen_->Wire("btn/한 번 더", PlimoClimbUi::Retry);
    if (Entry* plimo = screen_->Find("result-plimo")) {
        if (auto* image = plimo->rect->gameObject().GetComponent<engine::UiImage>())
            PlimoClimbUi::ShowEquippedPlimo(image);
    }
    auto* pop = screen_->Root()->gameObject().AddComponent<PlimoPopOnEnable>();
    for (const char* name : {"receipt", "result-plimo", "btn/한 번 더", "btn/메인으로"}) {
        Entry* e = screen_->Find(name);
        pop->targets.emplace_back(e ? e->rect.Get() : nullptr);
    }
    screen_->Root()->gameObject().SetActive(false);
}

void ClimbResult::HoldArtUntilDue(const engine::GameObject& ui) {
    if (!screen_) return;
    art_.AddLarge(screen_->Root()->gameObject(), ui);
    art_.Want(false);
}

void ClimbResult::Layout(const PlimoViewport& viewport) {
    if (screen_) screen_->ApplyViewport(viewport);
}

engine::GameObject* ClimbResult::Root() const {
    return screen_ && screen_->Root() ? &screen_->Root()->gameObject() : nullptr;
}

// Marks the result as shown even without a screen, so Shown() still turns true and this does not
// run again.
void ClimbResult::Fill(const GameLoop& loop) {
    shown_ = true;
    shownAt_ = engine::Time::UnscaledNow();
    if (!screen_) return;
    SetEntry(*screen_, "row-value/0", PlimoLanguage::Format("{0}층", loop.Floor()));
    SetEntry(*screen_, "row-value/1", engine::Format::Apply("{0:N0} m", loop.BestHeight()));
    const RunModifiers* modifiers = loop.Modifiers();
    const int cards = modifiers ? static_cast<int>(modifiers->Applied().size()) : 0;
    SetEntry(*screen_, "row-value/2", PlimoLanguage::Format("{0}장", cards));
    SetEntry(*screen_, "row-value/3", "+0");
}

void ClimbResult::Update(const GameLoop& loop, PlimoClimbUi&) {
    // Asked for before the shown_ test, so the pictures are already wanted during the revive
    // offer, and released if the run goes on.
    art_.Want(loop.State() == E_PHASE::GAME_OVER);
    if (!shown_) {
        if (loop.State() != E_PHASE::GAME_OVER || loop.IsOfferingRevive()) return;
        Fill(loop);
    }
    if (!screen_) return;
    // One count drives both texts: at 175 they read "175 m" and "+175".
    const int v = CountedHeight(loop.Height(), engine::Time::UnscaledNow() - shownAt_);
    SetEntry(*screen_, "height-value", engine::Format::Apply("{0:N0} m", v));
    SetEntry(*screen_, "row-value/3", engine::Format::Apply("+{0:N0}", v));
}

}  // namespace plimo
