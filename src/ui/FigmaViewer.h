#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/UiImage.h"
#include "ui/PlimoFigmaScreen.h"

namespace plimo {

// A scene that shows one page of the layout export on its own, fitted to the screen the way the
// game fits it: "--scene FigmaViewer/Hud/Shop" (plain "FigmaViewer" shows "Hud/Home"). For
// looking at the authored layout at any device shape.
class FigmaViewer final : public engine::Component {
  public:
    static constexpr std::string_view kSceneName = "FigmaViewer";
    static constexpr std::array<std::string_view, 7> kPages = {
        "Hud/Home", "Hud/Settings", "Hud/Themes", "Hud/Plimos",
        "Hud/Shop", "Hud/Pause",    "Hud/Result"};

    // Registers "FigmaViewer" and "FigmaViewer/<page>" for every page above.
    static void Register();
    // Builds the viewer scene for a page.
    static void BuildScene(std::string page);
    // Whether the page is drawn over the run (built from its first dim layer on).
    static bool IsOverlayPage(std::string_view page);

    void SetPage(std::string page) { page_ = std::move(page); }
    PlimoFigmaScreen* Screen() const { return screen_.get(); }

    void OnStart() override;
    void OnUpdate() override;

  private:
    void Fit();

    std::string page_;
    std::unique_ptr<PlimoFigmaScreen> screen_;
    engine::Ref<engine::RectTransform> frame_;
    engine::Ref<engine::UiImage> backdrop_;
    engine::Vec2 fittedScreen_;
    engine::Rect fittedSafe_;
};

}  // namespace plimo
