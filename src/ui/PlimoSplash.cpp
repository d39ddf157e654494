/*
 * Builds the splash on a PlimoOverlay root and lets a routine on that root animate and finally
 * destroy it. Boot is the guarded way in; Play builds the objects, records the splash in
 * `current_` and starts Sequence. `shown_` outlives the splash, while `current_` is cleared at its
 * end.
 */
#include "ui/PlimoSplash.h"

#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "services/GameScenes.h"
#include "ui/PlimoOverlay.h"

namespace plimo {

void PlimoSplash::Reset() {
    shown_ = false;
    current_.Reset();
}

void PlimoSplash::Boot() {
    // Only this check reads `shown_` to refuse; a direct Play can show the splash again once the
    // earlier one has ended.
    if (!PlayOnLaunch || shown_) return;
    engine::Scene* active = engine::SceneManager::Active();
    if (!active || active->Name() != GameScenes::PlimoMenu) return;
    Play();
}

PlimoSplash* PlimoSplash::Play() {
    if (PlimoSplash* showing = current_.Get()) return showing;  // one splash at a time
    auto logo = engine::Resources::Load<engine::Sprite>(LogoPath);
    if (!logo) return nullptr;
    // Set after the logo has loaded, so a missing picture does not use up the one showing.
    shown_ = true;
    engine::GameObject* root = PlimoOverlay::Make("Plimo Leap splash", SortOrder, true);
    auto* group = root->GetComponent<engine::CanvasGroup>();

    // Made before the logo so that the logo draws over it; zero size delta on full-stretch anchors
    // fills the screen.
    engine::GameObject* white = engine::GameObject::Create("White", root);
    auto& whiteRect = engine::RectTransform::Of(*white);
    whiteRect.SetAnchors({0, 0}, {1, 1});
    whiteRect.SetSizeDelta({0, 0});
    whiteRect.SetAnchoredPosition({0, 0});
    white->AddComponent<engine::UiImage>()->SetColor(engine::Color::White());

    engine::GameObject* logoObject = engine::GameObject::Create("School logo", root);
    auto& logoRect = engine::RectTransform::Of(*logoObject);
    float width = PlimoOverlay::FrameWidth * LogoWidth;
    engine::Vec2 px = logo->TextureRect().Size();
    // Keeps the picture's proportions: the width is 390 * 0.78 = 304.2, so a 600 x 300 logo
    // becomes 152.1 high. A zero-width texture rectangle falls back to a square instead of
    // dividing by zero.
    logoRect.SetSizeDelta({width, px.x > 0 ? width * px.y / px.x : width});
    logoRect.SetAnchoredPosition({0, 0});
    auto* image = logoObject->AddComponent<engine::UiImage>();
    image->SetSprite(logo);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);

    auto* splash = root->AddComponent<PlimoSplash>();
    // Sequence uses both references without a null check, so they are filled in before the routine
    // starts.
    splash->group_ = group;
    splash->logo_ = image;
    current_ = splash;
    splash->StartRoutine(splash->Sequence());
    return splash;
}

engine::Routine PlimoSplash::Sequence() {
    group_->SetAlpha(1);
    for (float t = 0; t < FadeIn; t += engine::Time::UnscaledDelta()) {
        float k = t / FadeIn;
        logo_->SetColor(engine::Color::White().WithAlpha(k));
        // Eases out: halfway through, k = 0.5 gives 0.92 + 0.08 * 0.75 = 0.98, so most of the
        // growth comes early.
        float s = LogoStartScale + (1 - LogoStartScale) * (1 - (1 - k) * (1 - k));
        logo_->transform().SetLocalScale({s, s});
        co_await engine::NextFrame{};
    }
    // The loop stops before k is 1, so the final colour and scale are set here.
    logo_->SetColor(engine::Color::White());
    logo_->transform().SetLocalScale({1, 1});
    co_await PlimoOverlay::HoldThenFade(group_, Hold, FadeOut);
    // Cleared before the destroy, so Showing() turns false without depending on when the object
    // actually goes.
    if (current_.Get() == this) current_.Reset();
    engine::Objects::Destroy(&gameObject());
}

}  // namespace plimo
