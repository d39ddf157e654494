#pragma once

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace plimo::test {

// Names a table's cases in a parameterised test after their `name`, spaces made underscores.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    }
};

// A headless engine with the window layer on a small offscreen screen: 100 x 200 pixels, and
// helpers to place a camera and plain squares and to read pixels back.
class RenderTest : public EngineTest {
  protected:
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 200;
    // A camera of this half height shows 10 pixels per world unit on that screen.
    static constexpr float kHalfHeight = 10;

    void StartRenderer(int width = kWidth, int height = kHeight) {
        engine::EngineOptions o = DefaultOptions();
        o.withWindow = true;
        o.screenWidth = width;
        o.screenHeight = height;
        StartEngine(o);
    }

    static engine::Camera* MakeCamera(const engine::Color& background = engine::Color::Black(),
                                      const std::string& tag = "MainCamera") {
        engine::GameObject* o = engine::GameObject::Create("Camera");
        o->SetTag(tag);
        o->transform().SetPosition({0, 0, -10});
        auto* camera = o->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(kHalfHeight);
        camera->SetBackgroundColor(background);
        return camera;
    }

    // A one-unit white square (pivot centre) drawn in `color`.
    static std::shared_ptr<engine::Sprite> WhiteSquare() {
        static std::shared_ptr<engine::Texture> texture = [] {
            auto t = engine::Texture::Create(4, 4, engine::FilterMode::Point);
            t->Fill(engine::Color::White());
            t->Apply();
            return t;
        }();
        return engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
    }

    static engine::SpriteRenderer* Square(const engine::Color& color, engine::Vec3 position,
                                          engine::Vec2 scale = {1, 1}, int order = 0) {
        engine::GameObject* o = engine::GameObject::Create("Square");
        o->transform().SetPosition(position);
        o->transform().SetLocalScale(scale);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(WhiteSquare());
        r->SetColor(color);
        r->SetSortingOrder(order);
        return r;
    }

    // The last frame's pixel at screen point (x, y), origin bottom left.
    static engine::Image::Pixel PixelAt(int x, int y) {
        return engine::Renderer::CaptureScreen().At(x, y);
    }
    static engine::Image::Pixel Rgb(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b, 255}; }
};

}  // namespace plimo::test
