/*
 * Paints a square, a triangle, a rock and a saw blade side by side into one texture and cuts a
 * sprite from each cell. The constructor takes the theme's rock and saw instead when both exist,
 * and leaves those two cells clear. Draw then makes a child object with a renderer for any of this
 * art, using the square when none is given.
 */
#include "course/ObstacleVisuals.h"

#include <array>
#include <cmath>
#include <vector>

#include "course/PlimoVisualTheme.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "engine/render/Image.h"

namespace plimo {
namespace {

using engine::Color;
using engine::Mathf;
using engine::Vec2;

constexpr int AtlasWidth = ObstacleVisuals::CellPixels * ObstacleVisuals::CellCount;

// The rock's outline, anticlockwise, about the cell's centre.
constexpr std::array<Vec2, 6> RockOutline{{
    {-0.48f, -0.18f},
    {-0.2f, -0.48f},
    {0.3f, -0.4f},
    {0.5f, 0.08f},
    {0.18f, 0.48f},
    {-0.38f, 0.35f},
}};

// The saw blade, as fractions of its radius.
constexpr int Teeth = 18;
// The share of a tooth spent rising; the longer remainder falls back, which makes the teeth lean.
constexpr float ToothRise = 0.35f;
constexpr float ToothRoot = 0.82f;
constexpr float ToothHeight = 0.17f;
constexpr float AxleRadius = 0.09f;
constexpr float HubRadius = 0.24f;
constexpr float HubRingRadius = 0.3f;
constexpr float SpokeFrom = 0.36f;
constexpr float SpokeTo = 0.63f;
constexpr float SpokeWidth = 0.13f;
constexpr float TeethFrom = 0.75f;
constexpr float EdgeFrom = 0.69f;
constexpr Color Axle{0.13f, 0.18f, 0.16f, 1};
constexpr Color Hub{0.88f, 0.56f, 0.22f, 1};
constexpr Color Spoke{0.13f, 0.19f, 0.17f, 1};
constexpr Color Edge{0.23f, 0.3f, 0.26f, 1};
constexpr Color FaceLow{0.3f, 0.38f, 0.33f, 1};
constexpr Color FaceHigh{0.57f, 0.64f, 0.57f, 1};

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

// Keeps a point that lies on the left of, or on, every edge. This works only while the outline
// stays convex and anticlockwise. The centre gives about 0.19 at the first edge and passes; the
// corner (0, 0) gives about -0.10 and is clear.
Color ObstacleVisuals::PaintRock(float x, float y) {
    const Vec2 p{x - 0.5f, y - 0.5f};
    for (size_t i = 0; i < RockOutline.size(); ++i) {
        const Vec2 a = RockOutline[i];
        const Vec2 b = RockOutline[(i + 1) % RockOutline.size()];
        if (Cross(b - a, p - a) < 0) return Color::Clear();
    }
    return Color::White();
}

// Picks a colour by distance from the centre, testing from the inside outwards, so the order of
// the checks matters.
Color ObstacleVisuals::PaintSaw(float x, float y) {
    const Vec2 p{x - 0.5f, y - 0.5f};
    const float a = std::atan2(p.y, p.x);
    // Doubled so that 1 is the cell's edge; the tooth tips reach 0.82 + 0.17 = 0.99 and stay
    // inside.
    const float r = 2 * p.Magnitude();
    const float turn = a / (2 * Mathf::PI) * Teeth;
    // Position within one tooth, 0 to 1. Subtracting the floor also works for the negative angles
    // of atan2: -0.25 becomes 0.75.
    const float t = Mathf::Clamp01(turn - std::floor(turn));
    // Rises from 0.82 at t = 0 to 0.99 at t = 0.35, then falls back to 0.82; halfway up, at t =
    // 0.175, it is 0.905.
    const float outline =
        t < ToothRise ? ToothRoot + ToothHeight * t / ToothRise
                      : ToothRoot + ToothHeight - ToothHeight * (t - ToothRise) / (1 - ToothRise);
    if (r > outline) return Color::Clear();
    if (r < AxleRadius) return Axle;
    if (r < HubRadius) return Hub;
    // sin(3a) crosses zero every 60 degrees, which gives six spokes.
    if (r < HubRingRadius ||
        (r > SpokeFrom && r < SpokeTo && std::fabs(std::sin(3 * a)) < SpokeWidth))
        return Spoke;
    if (r > TeethFrom) {
        // Lit from the top left.
        const float s = Mathf::Clamp01(p.y + 0.5f - 0.3f * p.x);
        // At p (-0.3, 0.3) s is 0.89 and at the opposite point 0.11, so red runs from about 0.52
        // to 0.83 between them.
        return {0.47f + 0.41f * s, 0.54f + 0.37f * s, 0.5f + 0.34f * s, 1};
    }
    if (r > EdgeFrom) return Edge;
    const float s = Mathf::Clamp01(p.y + 0.5f);
    return {Mathf::LerpUnclamped(FaceLow.r, FaceHigh.r, s),
            Mathf::LerpUnclamped(FaceLow.g, FaceHigh.g, s),
            Mathf::LerpUnclamped(FaceLow.b, FaceHigh.b, s), 1};
}

ObstacleVisuals::ObstacleVisuals() {
    const std::shared_ptr<const PlimoVisualTheme> theme = PlimoVisualTheme::Current();
    // Both pieces are required: a theme with only one of them gets the generated pair.
    _usesFigmaArt = theme && theme->rock && theme->saw;
    Paint(!_usesFigmaArt);
    const auto cell = [this](int index) {
        // With CellPixels as the pixels per unit a cell is one unit wide, so the scale given to
        // Draw reads as a size.
        return engine::Sprite::Create(
            _texture,
            engine::Rect(static_cast<float>(index * CellPixels), 0, CellPixels, CellPixels),
            {0.5f, 0.5f}, CellPixels);
    };
    _square = cell(0);
    _triangle = cell(1);
    _generatedRock = cell(2);
    _generatedSaw = cell(3);

    _rock = _usesFigmaArt ? theme->rock : _generatedRock;
    _saw = _usesFigmaArt ? theme->saw : _generatedSaw;
}

void ObstacleVisuals::Paint(bool rockAndSaw) {
    _texture = engine::Texture::Create(AtlasWidth, CellPixels, engine::FilterMode::Bilinear,
                                       engine::WrapMode::Clamp);
    _texture->SetName("ObstacleVisuals");
    // Painted a row at a time into the texture: no picture-sized buffer beside it.
    std::vector<uint8_t> row(static_cast<size_t>(AtlasWidth) * 4, 0);
    const auto put = [&row](int x, const Color& c) {
        const engine::Image::Pixel p = engine::Image::Pixel::FromColor(c);
        uint8_t* at = row.data() + static_cast<size_t>(x) * 4;
        at[0] = p.r;
        at[1] = p.g;
        at[2] = p.b;
        at[3] = p.a;
    };
    for (int i = 0; i < CellPixels; ++i) {
        // Samples at the pixel's centre, half a pixel in from its edge.
        const float y = (static_cast<float>(i) + 0.5f) / CellPixels;
        for (int j = 0; j < CellPixels; ++j) {
            const float x = (static_cast<float>(j) + 0.5f) / CellPixels;
            put(j, Color::White());
            // Points right: the middle row is filled across, and at y = 0.25 only x up to 0.5 is.
            put(CellPixels + j, x <= 1 - 2 * std::fabs(y - 0.5f) ? Color::White() : Color::Clear());
            // The theme's own rock and saw leave these cells unseen, and clear: a cell's edge
            // is clear either way, so the square and triangle filter the same.
            if (!rockAndSaw) continue;
            put(2 * CellPixels + j, PaintRock(x, y));
            put(3 * CellPixels + j, PaintSaw(x, y));
        }
        _texture->SetPixelsRgba({0, i, AtlasWidth, 1}, row);
    }
    // Comes once, after all rows have been written.
    _texture->Apply();
}

engine::SpriteRenderer* ObstacleVisuals::Draw(engine::Transform* parent, std::string name,
                                              Vec2 local, Vec2 scale, const Color& color,
                                              std::shared_ptr<engine::Sprite> art) const {
    engine::GameObject* object =
        engine::GameObject::Create(std::move(name), parent ? &parent->gameObject() : nullptr);
    object->transform().SetLocalPosition({local.x, local.y, 0});
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    // Without art the plain square is used, so a bar is just a stretched and tinted square.
    renderer->SetSprite(art ? std::move(art) : _square);
    renderer->SetColor(color);
    renderer->SetSortingOrder(DefaultOrder);
    return renderer;
}

// Releases this object's shares only. Afterwards Draw has no square left to fall back on, so it
// should not be called without art.
void ObstacleVisuals::Dispose() {
    _square.reset();
    _triangle.reset();
    _rock.reset();
    _saw.reset();
    _generatedRock.reset();
    _generatedSaw.reset();
    _texture.reset();
}

}  // namespace plimo
