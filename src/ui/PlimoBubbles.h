#pragma once

#include <array>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Graphic;
class RectTransform;
}  // namespace engine

namespace plimo {

// Translucent sugar bubbles rising behind a menu page, on unscaled time. Each bubble's path is
// fixed by its random size, speed, sway and seed, so the layer needs no state beyond them.
class PlimoBubbles : public engine::Component {
  public:
    static constexpr std::array<engine::Color, 4> Colors{
        engine::Color{1, 0.78f, 0.86f}, engine::Color{1, 1, 1}, engine::Color{0.78f, 0.93f, 0.90f},
        engine::Color{1, 0.90f, 0.70f}};
    static constexpr float Travel = 964;  // from 900 below the top to 64 above it
    static constexpr float StartDepth = 900;
    static constexpr float MaxAlpha = 0.55f;

    // Builds the bubble layer as the first (rearmost) child of `parent`.
    static PlimoBubbles* Fill(engine::GameObject* parent, int count);

    std::vector<engine::Ref<engine::RectTransform>> bubbles;
    std::vector<float> speed;
    std::vector<float> size;
    std::vector<float> sway;
    std::vector<float> seed;
    std::vector<engine::Ref<engine::Graphic>> looks;

    // Places every bubble for unscaled time `time`.
    void Place(double time);

    void OnUpdate() override;
};

}  // namespace plimo
