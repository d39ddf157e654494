/*
 * Builds a layer of randomly sized bubbles and moves them upward in an endless loop. Fill draws
 * the random numbers once and stores them in parallel vectors, where index i is the same bubble
 * throughout. Place then works out position and opacity from the time alone, so frames may be
 * skipped without drift.
 */
#include "ui/PlimoBubbles.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/FigmaSurface.h"
#include "ui/PlimoFigmaScreen.h"

namespace plimo {
namespace {

using engine::Mathf;

// Subtracting the floor keeps negative input in range too: -0.25 gives 0.75.
float Frac(double v) {
    return static_cast<float>(v - std::floor(v));
}

constexpr engine::Color kBubbleRim{1, 1, 1, 0.7f};
constexpr float kBubbleRimWidth = 1.2f;

// A round sugar bubble: a gradient between two neighbouring colours of the set, a white rim.
engine::Graphic* BubbleLook(engine::RectTransform& rect, size_t i, float diameter) {
    auto* surface = rect.gameObject().AddComponent<FigmaSurface>();
    const auto& colors = PlimoBubbles::Colors;
    // The palette wraps, so bubble 3 runs from colour 3 to colour 0.
    surface->SetTopColor(colors[i % colors.size()]);
    surface->SetBottomColor(colors[(i + 1) % colors.size()]);
    surface->SetCenterColor(colors[i % colors.size()]);
    surface->SetRadius(diameter / 2);
    surface->SetBorderColor(kBubbleRim);
    surface->SetBorderWidth(kBubbleRimWidth);
    surface->SetRaycastTarget(false);
    return surface;
}

}  // namespace

PlimoBubbles* PlimoBubbles::Fill(engine::GameObject* parent, int count) {
    if (!parent) return nullptr;
    count = std::max(0, count);
    engine::RectTransform* layer = PlimoFigmaScreen::Rect("Sugar bubbles", parent, 0, 0, 390, 844);
    layer->transform().SetAsFirstSibling();
    auto* bubbles = layer->gameObject().AddComponent<PlimoBubbles>();
    for (int i = 0; i < count; ++i) {
        float d = engine::Random::Range(8.f, 22.f);
        engine::RectTransform* rect =
            PlimoFigmaScreen::Rect("Bubble " + std::to_string(i), &layer->gameObject(), 0, 0, d, d);
        bubbles->bubbles.push_back(rect);
        bubbles->looks.push_back(BubbleLook(*rect, static_cast<size_t>(i), d));
        bubbles->size.push_back(d);
        bubbles->speed.push_back(engine::Random::Range(14.f, 30.f));
        bubbles->sway.push_back(engine::Random::Range(6.f, 16.f));
        bubbles->seed.push_back(engine::Random::Range(0.f, 1.f) * 100);
    }
    // Placed at once, so the new bubbles do not wait at the layer's corner for the first update.
    bubbles->Place(engine::Time::UnscaledNowPrecise());
    return bubbles;
}

void PlimoBubbles::Place(double time) {
    for (size_t i = 0; i < bubbles.size(); ++i) {
        engine::RectTransform* rect = bubbles[i].Get();
        if (!rect) continue;
        // With seed 10, speed 20 and time 30 this is (370 + 600) mod 964 = 6, which gives a rise
        // of 894, near the bottom.
        double travel = std::fmod(seed[i] * 37.0 + time * speed[i], static_cast<double>(Travel));
        // std::fmod keeps the sign of its first argument, so a negative time needs this step back
        // into range.
        if (travel < 0) travel += Travel;
        float rise = StartDepth - static_cast<float>(travel);
        float x = 15 + 360 * Frac(seed[i] * 53.7) +
                  static_cast<float>(std::sin(0.8 * time + seed[i])) * sway[i] - size[i] / 2;
        rect->SetAnchoredPosition({x, -rise});
        if (engine::Graphic* look = looks[i].Get()) {
            // Fades in over the first 120 units of travel and out from rise 220 to -40, so a
            // bubble is invisible when it wraps from the top to the bottom.
            float alpha = Mathf::Clamp01((rise + 40) / 260) *
                          Mathf::Clamp01(static_cast<float>(travel) / 120) * MaxAlpha;
            // The renderer colour fades without rebuilding the bubble's mesh.
            look->SetRendererColor(engine::Color::White().WithAlpha(alpha));
        }
    }
}

void PlimoBubbles::OnUpdate() {
    Place(engine::Time::UnscaledNowPrecise());
}

}  // namespace plimo
