#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}

namespace plimo {

// Pops its targets in one after another each time it is enabled. Empty slots keep their place
// in the stagger.
class PlimoPopOnEnable : public engine::Component {
  public:
    static constexpr float Stagger = 0.04f;
    static constexpr float PopSeconds = 0.3f;

    std::vector<engine::Ref<engine::RectTransform>> targets;

    void OnEnable() override;
    bool TakesFrameCallbacks() const override { return false; }
};

}  // namespace plimo
