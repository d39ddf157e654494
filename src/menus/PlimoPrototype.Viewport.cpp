// Fitting the menu page to the device's screen and safe area.
#include "menus/PlimoPrototype.h"
#include "engine/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "services/PlimoViewport.h"
#include "ui/PlimoAlive.h"

namespace plimo {

void PlimoPrototype::UpdateViewport(bool force) {
    const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    const engine::Rect safe = engine::Screen::SafeArea();
    const engine::Vec2 moved = screen - viewportScreen_;
    if (!force && moved.x * moved.x + moved.y * moved.y < 1e-10f && safe == viewportSafe_) return;
    viewportScreen_ = screen;
    viewportSafe_ = safe;

    const PlimoViewport viewport(screen, safe);
    PlimoViewport::Fit(root_.Get(), viewport);
    if (engine::UiImage* background = viewportBackground_.Get();
        background && background->GetSprite()) {
        const engine::Vec2 cover =
            PlimoViewport::Cover(screen, background->GetSprite()->TextureRect().Size());
        background->rectTransform().SetSizeDelta(cover / viewport.scale());
    }
    if (design_) design_->ApplyViewport(viewport);
    if (designOverlay_) designOverlay_->ApplyViewport(viewport);
    // The re-layout put the living props back at their laid-out places; their motion starts
    // again from there.
    if (engine::RectTransform* page = page_.Get()) {
        for (PlimoAlive* alive : page->gameObject().GetComponentsInChildren<PlimoAlive>(true))
            alive->Rebase();
    }
    PlaceResetPill();
}

void PlimoPrototype::SetViewportBackground() {
    engine::UiImage* full = viewportBackground_.Get();
    if (!design_ || !full) return;
    Entry* background = design_->Find("background");
    auto* image = background ? dynamic_cast<engine::UiImage*>(background->graphic.Get()) : nullptr;
    if (!image) return;
    const int theme = Theme();
    if (theme > 0 && image->GetSprite() && image->GetSprite()->Name() == "hud_bg") {
        if (auto themed = PlimoFigmaScreen::Art(HomeArt("hud_bg", theme))) image->SetSprite(themed);
    }
    full->SetSprite(image->GetSprite());
    full->SetEnabled(image->GetSprite() != nullptr);
}

// The reset pill rides on the OK button: placed again from the button's place after every
// re-layout, since the re-layout moves the button by its own name and not the pill.
void PlimoPrototype::PlaceResetPill() {
    engine::RectTransform* pill = resetPill_.Get();
    engine::RectTransform* button = resetAnchor_.Get();
    if (!pill || !button) return;
    const engine::Vec2 size = button->Size();
    const engine::Vec2 at = button->AnchoredPosition();
    const engine::Vec2 pivot = button->Pivot();
    pill->SetAnchors(button->AnchorMin(), button->AnchorMax());
    pill->SetPivot({0, 1});
    pill->SetAnchoredPosition({at.x - pivot.x * size.x, at.y + (1 - pivot.y) * size.y + ResetLift});
}

}  // namespace plimo
