#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace plimo {

class FigmaViewer;

// A look at the interface's motion on a real page: "--scene MotionShowcase" shows the home page
// of the layout export with sugar bubbles behind it and a breathing creature, flies a coin to
// the counter, opens a question card with a pop and then shows a toast over it.
class MotionShowcase final : public engine::Component {
  public:
    static constexpr std::string_view kSceneName = "MotionShowcase";
    static constexpr int BubbleCount = 28;
    static constexpr float CoinAt = 0.2f;  // seconds after the page is built
    static constexpr float AskAt = 0.8f;
    static constexpr float ToastAt = 1.4f;

    static void Register();

    int FrameOrder() const override { return 100; }  // after the viewer has built its page
    void OnUpdate() override;

  private:
    void Decorate();

    engine::Ref<FigmaViewer> viewer_;
    double builtAt_ = -1;
    int step_ = 0;
};

}  // namespace plimo
