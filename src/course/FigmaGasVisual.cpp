/*
 * Holds three gas layers at the hand's height and bends the surface layer's quad into a waving,
 * glowing strip. Each late update advances a clock, moves the layers and writes the height and the
 * clock into the surface's renderer as floats. Shade is a static effect and reads no member of the
 * component, so the clock reaches it through the renderer's float alone. Align attaches Shade when
 * it first meets the surface's renderer.
 */
#include "course/FigmaGasVisual.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/render/Renderable.h"
#include "run/GameLoop.h"
#include "run/RisingHand.h"

namespace plimo {
namespace {

using engine::Mathf;
using engine::Vec2;
using engine::Vertex;

// The glow the crest takes on, and how much it breathes.
constexpr float GlowLift = 0.22f;
constexpr float GlowBreath = 0.08f;
constexpr float BreathSpeed = 2.3f;
// A second, slower wave against the first, so the crest never looks like a plain sine.
constexpr float CrossWaveShare = 0.45f;
constexpr float CrossWaveLength = 4.1f;
constexpr float CrossWaveSpeed = -1.1f;

// The clock stands still in phases other than the title and play, and also while an augment is
// being chosen. Without a GameLoop it runs, so the gas still moves in a scene that has none.
bool TimeRuns() {
    const GameLoop* loop = GameLoop::Current();
    if (!loop) return true;
    return loop->State() == E_PHASE::TITLE ||
           (loop->State() == E_PHASE::PLAYING && !loop->IsChoosingAugment());
}

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    Vertex v = a;
    v.position = a.position + (b.position - a.position) * t;
    v.uv = a.uv + (b.uv - a.uv) * t;
    v.SetColor(engine::Color::Lerp(a.GetColor(), b.GetColor(), t));
    return v;
}

}  // namespace

void FigmaGasVisual::SetGas(RisingHand* gas) {
    _gas = gas;
}

void FigmaGasVisual::SetLayers(engine::Transform* surface, engine::Transform* body,
                               engine::Transform* haze) {
    _surface = surface ? &surface->gameObject() : nullptr;
    _body = body ? &body->gameObject() : nullptr;
    _haze = haze ? &haze->gameObject() : nullptr;
}

void FigmaGasVisual::OnLateUpdate() {
    if (TimeRuns()) _animationTime += engine::Time::Delta();
    Align();
}

void FigmaGasVisual::Align() {
    const RisingHand* gas = _gas.Get();
    if (!gas) return;
    const float c = gas->SurfaceY();
    // With the default height 3.25 and share 0.1231 the crest lies 0.4 below the sprite's top
    // edge: at c = 10 the surface spans 7.15 to 10.4. The body's centre goes to 7.15 - 40 + 0.08 =
    // -32.77, so a body 80 tall ends at 7.23 and covers the seam.
    const float crest = _surfaceHeight * _crestFromTop;
    if (engine::GameObject* surface = _surface.Get())
        surface->transform().SetPosition({0, c + crest - _surfaceHeight / 2, 0});
    if (engine::GameObject* body = _body.Get())
        body->transform().SetPosition({0, c + crest - _surfaceHeight - BodyDepth + BodyOverlap, 0});
    if (engine::GameObject* haze = _haze.Get()) haze->transform().SetPosition({0, c + HazeRise, 0});

    engine::GameObject* surface = _surface.Get();
    if (!surface) return;
    engine::SpriteRenderer* renderer = _surfaceRenderer.Get();
    // The lookup and SetEffect run again when the cache is empty or belongs to another object, so
    // a surface exchanged through SetLayers gets the effect too.
    if (!renderer || &renderer->gameObject() != surface) {
        renderer = surface->GetComponent<engine::SpriteRenderer>();
        _surfaceRenderer = renderer;
        if (renderer) renderer->SetEffect(&FigmaGasVisual::Shade);
    }
    if (!renderer) return;
    renderer->SetFloat(SurfaceY, c);
    renderer->SetFloat(GasTime, _animationTime);
}

void FigmaGasVisual::Shade(const engine::Renderable& renderer, const engine::Camera&,
                           engine::RenderGeometry& geometry) {
    // A sprite gives one quad: two corners at the bottom and two at the top.
    if (geometry.VertexCount() != 4) return;
    // The corners are copied out first, since Clear below empties the geometry they come from.
    // Sorting by y, then each pair by x, makes the strip independent of the order in which the
    // corners were listed.
    std::array<Vertex, 4> quad;
    std::copy_n(geometry.Vertices().begin(), 4, quad.begin());
    std::sort(quad.begin(), quad.end(),
              [](const Vertex& a, const Vertex& b) { return a.position.y < b.position.y; });
    const auto byX = [](const Vertex& a, const Vertex& b) { return a.position.x < b.position.x; };
    std::sort(quad.begin(), quad.begin() + 2, byX);
    std::sort(quad.begin() + 2, quad.end(), byX);
    const Vertex& bottomLeft = quad[0];
    const Vertex& bottomRight = quad[1];
    const Vertex& topLeft = quad[2];
    const Vertex& topRight = quad[3];

    const float t = renderer.GetFloat(GasTime);
    const float height = topLeft.position.y - bottomLeft.position.y;
    const float breath = GlowLift + GlowBreath * std::sin(t * BreathSpeed);
    geometry.Clear();
    // 33 columns of three vertices (bottom, glow, top) give 99 vertices and 64 quads. The bottom
    // row is not moved by the wave, so the overlap with the body stays covered.
    for (int i = 0; i <= WaveColumns; ++i) {
        const float s = static_cast<float>(i) / WaveColumns;
        Vertex bottom = Lerp(bottomLeft, bottomRight, s);
        Vertex top = Lerp(topLeft, topRight, s);
        const float x = top.position.x;
        const float wave =
            std::sin(x / WaveLength * 2 * Mathf::PI + t * WaveSpeed) +
            CrossWaveShare * std::sin(x / CrossWaveLength * 2 * Mathf::PI + t * CrossWaveSpeed);
        // A glow band just under the crest, a little brighter where the wave rises.
        Vertex glow = Lerp(bottom, top, 1 - GlowDepth / std::max(height, GlowDepth));
        // Glow and top take the same offset, at most 0.09 * 1.45 = 0.13 either way, so the band
        // keeps its thickness.
        glow.position.y += WaveHeight * wave;
        top.position.y += WaveHeight * wave;
        const engine::Color base = glow.GetColor();
        // The factor runs from about 0.39 in the deepest trough to 1.11 on the highest crest;
        // alpha is left as it was.
        const float lift = breath * (0.75f + 0.25f * wave);
        glow.SetColor({Mathf::Clamp01(base.r + lift), Mathf::Clamp01(base.g + lift),
                       Mathf::Clamp01(base.b + lift), base.a});
        geometry.AddVertex(bottom);
        geometry.AddVertex(glow);
        geometry.AddVertex(top);
        if (i == 0) continue;
        // Column i starts at vertex 3 * i: column 2 starts at 6 and is joined to column 1, which
        // starts at 3.
        const uint32_t here = static_cast<uint32_t>(3 * i);
        const uint32_t prev = here - 3;
        geometry.AddQuad(prev, here, here + 1, prev + 1);
        geometry.AddQuad(prev + 1, here + 1, here + 2, prev + 2);
    }
}

}  // namespace plimo
