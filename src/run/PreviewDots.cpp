/*
 * Draws the aim arc from a fixed pool of sprites that share one generated disc texture. Create
 * must come first: it makes the texture, paints it and parents the hidden dots to the creature.
 * After that an aim frame calls Paint, then Place for index 0 upwards, then HideFrom with the
 * count placed, so dots left from a longer arc go dark. A call with an index outside the pool, or
 * before Create, does nothing.
 */
#include "run/PreviewDots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Mathf.h"
#include "engine/render/SpriteRenderer.h"

namespace plimo {
namespace {

using engine::Color;
using engine::Mathf;

// Where the cream rim begins, as a share of the radius.
constexpr float RimStart = 0.75f;

float SquaredDifference(const Color& a, const Color& b) {
    const float r = a.r - b.r;
    const float g = a.g - b.g;
    const float bl = a.b - b.b;
    const float al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

}  // namespace

void PreviewDots::Create(engine::GameObject& creature) {
    _dotTexture = engine::Texture::Create(TextureSize, TextureSize, engine::FilterMode::Bilinear);
    _dotTexture->SetName(DotName);
    _dotSprite = engine::Sprite::Create(_dotTexture, engine::Rect(0, 0, TextureSize, TextureSize),
                                        {0.5f, 0.5f}, PixelsPerUnit);
    // Needs the texture made above. The stored colour starts as clear, so this first paint is not
    // skipped as unchanged.
    Paint(DefaultAimColor);

    // The dots inherit the creature's scale, so it is divided out: at a world scale of 0.5 the
    // local scale is 0.44, which shows as 0.22. The lower bound prevents division by zero.
    const float scale = BaseScale / std::max(creature.transform().LossyScale().x, MinWorldScale);
    _dots.clear();
    _dots.reserve(DotCount);
    for (int i = 0; i < DotCount; ++i) {
        engine::GameObject* dot = engine::GameObject::Create(DotName, &creature);
        dot->transform().SetLocalScale({scale, scale});
        auto* renderer = dot->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(_dotSprite);
        renderer->SetColor(Color::White());
        renderer->SetSortingOrder(SortingOrder);
        dot->SetActive(false);
        _dots.emplace_back(dot);
    }
}

void PreviewDots::Paint(const Color& color) {
    if (!_dotTexture || SquaredDifference(color, _dotColor) < SameColorSq) return;
    _dotColor = color;
    // Pixel centres sit at whole indexes, so the middle of 48 pixels is 23.5, while the radius is
    // 24.
    const float center = (TextureSize - 1) / 2.f;
    const float radius = TextureSize / 2.f;
    std::vector<Color> pixels(static_cast<size_t>(TextureSize * TextureSize));
    for (int y = 0; y < TextureSize; ++y) {
        for (int x = 0; x < TextureSize; ++x) {
            const float d = std::hypot(x - center, y - center);
            // The rim blends in over one pixel around 18: at distance 17.5 the share is 0, at 18.5
            // it is 1. The alpha below fades the outer edge the same way, from 23 to 24.
            const float rim = Mathf::Clamp01(d - RimStart * radius + 0.5f);
            pixels[static_cast<size_t>(y * TextureSize + x)] =
                Color::Lerp(color, RimColor, rim).WithAlpha(Mathf::Clamp01(radius - d));
        }
    }
    _dotTexture->SetPixels(pixels);
    _dotTexture->Apply();
}

void PreviewDots::Place(int index, engine::Vec2 world, float scale) {
    engine::GameObject* dot = Dot(index);
    if (!dot) return;
    dot->transform().SetPosition({world.x, world.y, Depth});
    dot->transform().SetLocalScale({scale, scale});
    if (!dot->ActiveSelf()) dot->SetActive(true);
}

void PreviewDots::HideFrom(int first) {
    // A negative start counts as 0, and a start past the end hides nothing.
    for (int i = std::max(first, 0); i < static_cast<int>(_dots.size()); ++i) {
        engine::GameObject* dot = _dots[static_cast<size_t>(i)].Get();
        if (dot && dot->ActiveSelf()) dot->SetActive(false);
    }
}

void PreviewDots::Release() {
    _dotSprite.reset();
    _dotTexture.reset();
}

int PreviewDots::ShownCount() const {
    return static_cast<int>(std::count_if(
        _dots.begin(), _dots.end(), [](const auto& dot) { return dot && dot->ActiveSelf(); }));
}

engine::GameObject* PreviewDots::Dot(int index) const {
    if (index < 0 || index >= static_cast<int>(_dots.size())) return nullptr;
    return _dots[static_cast<size_t>(index)].Get();
}

}  // namespace plimo
