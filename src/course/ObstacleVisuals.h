#pragma once

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
class Transform;
}

namespace plimo {

// A small atlas painted at run time (square, triangle, rock, saw blade), so that hazards can be
// drawn without art files. The theme's rock and saw replace the painted ones, but only as a
// pair: a theme with one of the two keeps both painted ones, so they always match.
class ObstacleVisuals {
  public:
    static constexpr int CellPixels = 128;
    static constexpr int CellCount = 4;
    static constexpr int DefaultOrder = 6;

    ObstacleVisuals();
    ObstacleVisuals(const ObstacleVisuals&) = delete;
    ObstacleVisuals& operator=(const ObstacleVisuals&) = delete;
    ~ObstacleVisuals() { Dispose(); }

    const std::shared_ptr<engine::Sprite>& Square() const { return _square; }
    const std::shared_ptr<engine::Sprite>& Triangle() const { return _triangle; }
    const std::shared_ptr<engine::Sprite>& Rock() const { return _rock; }
    const std::shared_ptr<engine::Sprite>& Saw() const { return _saw; }
    bool UsesFigmaArt() const { return _usesFigmaArt; }
    const std::shared_ptr<engine::Texture>& AtlasTexture() const { return _texture; }

    // A new object under parent (local placement) showing the art, Square when none, tinted,
    // at the default sorting order.
    engine::SpriteRenderer* Draw(engine::Transform* parent, std::string name, engine::Vec2 local,
                                 engine::Vec2 scale, const engine::Color& color,
                                 std::shared_ptr<engine::Sprite> art = nullptr) const;
    // Lets go of the painted sprites and the texture; the theme's sprites are not ours.
    void Dispose();

    // The painted colour of one atlas pixel (x, y in 0..1 of its cell, origin bottom left).
    static engine::Color PaintRock(float x, float y);
    static engine::Color PaintSaw(float x, float y);

  private:
    void Paint(bool rockAndSaw);

    std::shared_ptr<engine::Texture> _texture;
    std::shared_ptr<engine::Sprite> _square;
    std::shared_ptr<engine::Sprite> _triangle;
    std::shared_ptr<engine::Sprite> _rock;
    std::shared_ptr<engine::Sprite> _saw;
    std::shared_ptr<engine::Sprite> _generatedRock;
    std::shared_ptr<engine::Sprite> _generatedSaw;
    bool _usesFigmaArt = false;
};

}  // namespace plimo
