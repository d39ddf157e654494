#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/UiText.h"

namespace plimo {

// Centres a label laid over art on its visible glyphs rather than its line box, once, after the
// text has been generated.
class PlimoArtLabel final : public engine::Component {
  public:
    void SetText(engine::UiText* text) { text_ = text; }
    bool Placed() const { return placed_; }

    void OnLateUpdate() override;

  private:
    engine::Ref<engine::UiText> text_;
    bool placed_ = false;
};

}  // namespace plimo
