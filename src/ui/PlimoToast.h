#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
class Font;
class RectTransform;
}  // namespace engine

namespace plimo {

// A short message pill at the top of the screen, above everything and across scene loads: it
// slides and fades in, stays, and fades out, on unscaled time. At most one shows; a new one
// replaces it at once.
class PlimoToast : public engine::Component {
  public:
    static constexpr float FadeIn = 0.2f;
    static constexpr float Hold = 1.6f;
    static constexpr float FadeOut = 0.35f;
    static constexpr int SortOrder = 4000;
    static constexpr float Top = -96;   // anchored y of the toast at rest
    static constexpr float Slide = 16;  // design pixels it slides down while fading in
    static constexpr int TextSize = 17;

    static PlimoToast* Show(std::string_view korean, const std::shared_ptr<engine::Font>& font);
    // As a screen opens: says that progress is not being saved while the store cannot be written
    // (another copy of the game has it, a read-only folder, a full disk).
    static void TellWhenNotSaving(const std::shared_ptr<engine::Font>& font);
    static PlimoToast* Current() { return current_.Get(); }

    // The text as shown (after translation).
    const std::string& Text() const { return text_; }

    bool TakesFrameCallbacks() const override { return false; }

  private:
    engine::Routine Life();

    static inline engine::Ref<PlimoToast> current_;

    std::string text_;
    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::RectTransform> toast_;
};

}  // namespace plimo
