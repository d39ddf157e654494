/*
 * Registers a scene for each layout page and shows that page scaled to the screen. BuildScene
 * makes a camera and a viewer object and hands it the page name; OnStart then builds the canvas,
 * the backdrop and the page inside the safe frame. From there on OnUpdate compares the screen with
 * the one last fitted and calls Fit only when it differs.
 */
#include "ui/FigmaViewer.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "services/PlimoViewport.h"

namespace plimo {
namespace {

constexpr float kCameraDepth = -10;
constexpr engine::Color kSky{0.55f, 0.8f, 1, 1};

}  // namespace

void FigmaViewer::Register() {
    engine::SceneManager::Register(std::string(kSceneName), [] { BuildScene("Hud/Home"); });
    for (std::string_view page : kPages) {
        std::string name = std::string(kSceneName) + "/" + std::string(page);
        // The lambda keeps its own string, since it can run after the loop's variables are gone.
        engine::SceneManager::Register(name, [p = std::string(page)] { BuildScene(p); });
    }
}

bool FigmaViewer::IsOverlayPage(std::string_view page) {
    return page == "Hud/Pause" || page == "Hud/Result";
}

void FigmaViewer::BuildScene(std::string page) {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 0, kCameraDepth});
    camera->AddComponent<engine::Camera>()->SetBackgroundColor(kSky);
    // The page name must be set before OnStart runs, as it is read there once to build the page.
    engine::GameObject::Create("Figma viewer")
        ->AddComponent<FigmaViewer>()
        ->SetPage(std::move(page));
}

void FigmaViewer::OnStart() {
    engine::GameObject* canvasObject = engine::GameObject::Create("Plimo Leap UI", &gameObject());
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    // Behind the safe frame: the page's background stretched over the whole screen.
    engine::RectTransform* backdrop =
        PlimoFigmaScreen::Rect("Full screen background", canvasObject, 0, 0, 390, 844);
    // Centre anchors and pivot keep the backdrop in the middle while Fit changes its size.
    backdrop->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    backdrop->SetPivot({0.5f, 0.5f});
    backdrop->SetAnchoredPosition({0, 0});
    auto* image = backdrop->gameObject().AddComponent<engine::UiImage>();
    image->SetRaycastTarget(false);
    // Stays hidden until the page turns out to have a background sprite.
    image->SetEnabled(false);
    backdrop_ = image;
    frame_ = PlimoFigmaScreen::Rect("Safe 390 x 844", canvasObject, 0, 0, 390, 844);

    auto font = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
    // Only the regular font gets a fallback here; bold is passed on as loaded, null included.
    if (!font) font = engine::Font::Default();
    auto bold = engine::Resources::Load<engine::Font>("PlimoLeap/Figma/Bold");
    screen_ = PlimoFigmaScreen::TryBuild(page_, &frame_->gameObject(), font, bold, nullptr,
                                         IsOverlayPage(page_));
    // Fit can still be reached from OnUpdate without a page, which is why it checks screen_
    // itself.
    if (!screen_) return;
    if (PlimoFigmaScreen::Entry* bg = screen_->Find("background")) {
        // The cast gives null when the entry's graphic is not an image, and the backdrop then
        // stays off.
        if (auto* art = dynamic_cast<engine::UiImage*>(bg->graphic.Get());
            art && art->GetSprite()) {
            image->SetSprite(art->GetSprite());
            image->SetEnabled(true);
        }
    }
    Fit();
}

void FigmaViewer::OnUpdate() {
    engine::Vec2 size{static_cast<float>(engine::Screen::Width()),
                      static_cast<float>(engine::Screen::Height())};
    // The safe area is compared too, since it can change while the size stays the same, as when a
    // device is turned upside down.
    if (size != fittedScreen_ || engine::Screen::SafeArea() != fittedSafe_) Fit();
}

void FigmaViewer::Fit() {
    // Both values are stored on every fit, so OnUpdate stays idle until one of them changes again.
    fittedScreen_ = {static_cast<float>(engine::Screen::Width()),
                     static_cast<float>(engine::Screen::Height())};
    fittedSafe_ = engine::Screen::SafeArea();
    PlimoViewport viewport(fittedScreen_, fittedSafe_);
    PlimoViewport::Fit(frame_.Get(), viewport);
    if (engine::UiImage* image = backdrop_.Get(); image && image->GetSprite()) {
        // The covering size is worked out from the screen's size and then divided by the
        // viewport's scale: 1170 at scale 3 becomes 390.
        engine::Vec2 cover =
            PlimoViewport::Cover(fittedScreen_, image->GetSprite()->TextureRect().Size());
        image->rectTransform().SetSizeDelta(cover / viewport.scale());
    }
    if (screen_) screen_->ApplyViewport(viewport);
}

}  // namespace plimo
