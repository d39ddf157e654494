#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
class UiImage;
}  // namespace engine

namespace plimo {

// The start-up logo splash: a white screen above everything whose logo fades and grows in,
// holds, and fades out, on unscaled time, at most once per process. Off unless PlayOnLaunch is
// set, which nothing in the game does.
class PlimoSplash : public engine::Component {
  public:
    static constexpr const char* LogoPath = "PlimoLeap/Splash/school_logo";
    static constexpr float FadeIn = 0.35f;
    static constexpr float Hold = 1.5f;
    static constexpr float FadeOut = 0.45f;
    static constexpr float LogoWidth = 0.78f;  // share of the 390-wide frame
    static constexpr int SortOrder = 5000;     // above the toasts
    static constexpr float LogoStartScale = 0.92f;

    static inline bool PlayOnLaunch = false;

    // Before the first scene loads.
    static void Reset();
    // After the first scene has loaded: plays when switched on, not yet shown, on the home scene.
    static void Boot();
    // Builds and starts the splash (the one showing, if any); null when the logo is missing.
    static PlimoSplash* Play();

    static bool Shown() { return shown_; }
    static bool Showing() { return static_cast<bool>(current_); }
    static PlimoSplash* Current() { return current_.Get(); }

    bool TakesFrameCallbacks() const override { return false; }

  private:
    engine::Routine Sequence();

    static inline bool shown_ = false;
    static inline engine::Ref<PlimoSplash> current_;

    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::UiImage> logo_;
};

}  // namespace plimo
