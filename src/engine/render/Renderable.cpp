#include "engine/render/Renderable.h"

#include <cmath>

#include "engine/render/SortingLayers.h"

namespace engine {
namespace {

constexpr size_t kNotListed = static_cast<size_t>(-1);

std::vector<Renderable*>& LiveList() {
    static std::vector<Renderable*> live;
    return live;
}

unsigned long long gNextSequence = 1;

}  // namespace

Renderable::Renderable() : sequence_(gNextSequence++) {}

Renderable::~Renderable() {
    Unlist();
}

const std::vector<Renderable*>& Renderable::Live() {
    return LiveList();
}

void Renderable::OnEnable() {
    if (liveIndex_ != kNotListed) return;
    liveIndex_ = LiveList().size();
    LiveList().push_back(this);
}

void Renderable::OnDisable() {
    Unlist();
}

void Renderable::Unlist() {
    if (liveIndex_ == kNotListed) return;
    auto& live = LiveList();
    // Swap-remove: order does not matter, the draw sorts anyway.
    Renderable* last = live.back();
    live[liveIndex_] = last;
    last->liveIndex_ = liveIndex_;
    live.pop_back();
    liveIndex_ = kNotListed;
}

std::string_view Renderable::SortingLayerName() const {
    return SortingLayers::Name(sortingLayer_);
}

bool Renderable::SetSortingLayerName(std::string_view name) {
    std::optional<int> rank = SortingLayers::Rank(name);
    if (!rank) return false;
    sortingLayer_ = *rank;
    return true;
}

void Renderable::SetFloat(std::string_view name, float value) {
    for (auto& [n, v] : floats_) {
        if (n == name) {
            v = value;
            return;
        }
    }
    floats_.emplace_back(std::string(name), value);
}

float Renderable::GetFloat(std::string_view name, float fallback) const {
    for (const auto& [n, v] : floats_) {
        if (n == name) return v;
    }
    return fallback;
}

bool Renderable::HasFloat(std::string_view name) const {
    for (const auto& entry : floats_) {
        if (entry.first == name) return true;
    }
    return false;
}

Rect Renderable::WorldBox(const Affine2D& m, const Rect& local) {
    Vec2 centre = m.Apply(local.Center());
    float hw = local.width * 0.5f, hh = local.height * 0.5f;
    float ex = std::fabs(m.a) * hw + std::fabs(m.c) * hh;
    float ey = std::fabs(m.b) * hw + std::fabs(m.d) * hh;
    return {centre.x - ex, centre.y - ey, 2 * ex, 2 * ey};
}

}  // namespace engine
