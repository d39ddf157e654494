#pragma once

#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace plimo {

// The dotted arc of the aim: a fixed set of dot objects under the creature sharing one painted
// disc picture (the aim colour with a cream rim), repainted only when the colour changes.
class PreviewDots {
  public:
    static constexpr const char* DotName = "PathDot";
    static constexpr int DotCount = 30;
    static constexpr int TextureSize = 48;
    static constexpr float PixelsPerUnit = 96;
    static constexpr int SortingOrder = 30;
    static constexpr float BaseScale = 0.22f;
    static constexpr float MinWorldScale = 0.01f;
    static constexpr float Depth = -1;
    static constexpr engine::Color DefaultAimColor{0.7647059f, 0.36862746f, 0.15686275f, 1};
    static constexpr engine::Color RimColor{1, 0.9607843f, 0.89411765f, 1};
    static constexpr float SameColorSq = 1e-10f;

    PreviewDots() = default;
    PreviewDots(const PreviewDots&) = delete;
    PreviewDots& operator=(const PreviewDots&) = delete;

    // Makes the dots, hidden, under the creature.
    void Create(engine::GameObject& creature);
    bool Exists() const { return !_dots.empty(); }
    // Paints the picture in the colour unless it already is.
    void Paint(const engine::Color& color);
    // Shows dot i at a world point with the given local scale.
    void Place(int index, engine::Vec2 world, float scale);
    // Hides every dot from `first` on.
    void HideFrom(int first);
    void Hide() { HideFrom(0); }
    // Frees the picture; the dot objects go with the creature.
    void Release();

    int ShownCount() const;
    engine::GameObject* Dot(int index) const;
    const std::shared_ptr<engine::Texture>& Texture() const { return _dotTexture; }

  private:
    std::vector<engine::Ref<engine::GameObject>> _dots;
    std::shared_ptr<engine::Texture> _dotTexture;
    std::shared_ptr<engine::Sprite> _dotSprite;
    engine::Color _dotColor = engine::Color::Clear();
};

}  // namespace plimo
