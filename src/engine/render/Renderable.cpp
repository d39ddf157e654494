/*
 * Keeps the list of enabled renderers and, at the same index, the cached record that cameras cull
 * and sort by. Enabling appends to both lists and to the transform's drawnBy_; disabling or
 * destruction removes from all three. Changes mark a record stale, and Refresh rebuilds it from
 * the subclass's Describe plus layer, order and depth. The two lists must grow and shrink
 * together, since liveIndex_ addresses both.
 */
#include "engine/render/Renderable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Layers.h"
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {

constexpr size_t kNotListed = static_cast<size_t>(-1);

std::vector<Renderable*>& LiveList() {
    static std::vector<Renderable*> live;
    return live;
}

std::vector<Renderable::Record>& RecordList() {
    static std::vector<Renderable::Record> records;
    return records;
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

std::vector<Renderable::Record>& Renderable::Records() {
    return RecordList();
}

void Renderable::OnEnable() {
    // A second enable is ignored, or the renderer would be listed and drawn twice.
    if (liveIndex_ != kNotListed) return;
    liveIndex_ = LiveList().size();
    LiveList().push_back(this);
    RecordList().emplace_back();
    transform().drawnBy_.push_back(this);
}

void Renderable::MarkStale() {
    if (liveIndex_ != kNotListed) RecordList()[liveIndex_].stale = true;
}

// Packs layer into bits 48 to 63, order into 32 to 47 and depth into the low 32, so one integer
// comparison sorts by all three. Layer and order are clamped to 16 bits and shifted to be
// non-negative: -1 becomes 32767 and 0 becomes 32768.
uint64_t Renderable::SortKey(int layer, int order, float z) {
    auto biased16 = [](int v) {
        return static_cast<uint64_t>(std::clamp(v, -32768, 32767) + 32768);
    };
    // Negated so that larger z sorts first: z = 1 ends as 0x407FFFFF, below z = -1 at 0xBF800000.
    float nearness = -z;
    uint32_t bits;
    std::memcpy(&bits, &nearness, sizeof bits);
    // Float bits to an unsigned order: negatives reversed below positives.
    bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    return (biased16(layer) << 48) | (biased16(order) << 32) | bits;
}

void Renderable::Describe(Record& record) const {
    record.bounds = Bounds();
    record.texture = DrawTexture();
    record.quad = false;
}

void Renderable::Refresh(Record& record) const {
    Describe(record);
    record.sortKey = SortKey(sortingLayer_, sortingOrder_, transform().Position().z);
    record.sequence = sequence_;
    record.layerMask = Layers::Mask(gameObject().Layer());
    // A quad is drawn straight from its corners without Emit, which would bypass the effect.
    if (effect_) record.quad = false;
    // A renderer that does not tell its changes stays stale, so the next camera pass refreshes it
    // again.
    record.stale = !tellsChanges_;
}

void Renderable::OnDisable() {
    Unlist();
}

void Renderable::Unlist() {
    if (liveIndex_ == kNotListed) return;
    auto& live = LiveList();
    // Swap-remove: order does not matter, the draw sorts anyway.
    Renderable* last = live.back();
    // When this renderer is itself the last one, these are self-assignments, which is why
    // liveIndex_ is reset after last->liveIndex_ is written.
    live[liveIndex_] = last;
    auto& records = RecordList();
    records[liveIndex_] = records.back();
    last->liveIndex_ = liveIndex_;
    live.pop_back();
    records.pop_back();
    liveIndex_ = kNotListed;
    std::erase(transform().drawnBy_, this);
}

std::string_view Renderable::SortingLayerName() const {
    return SortingLayers::Name(sortingLayer_);
}

bool Renderable::SetSortingLayerName(std::string_view name) {
    std::optional<int> rank = SortingLayers::Rank(name);
    if (!rank) return false;
    SetSortingLayer(*rank);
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

// Gives the axis-aligned box of the mapped rectangle from its half extents. A 4 x 2 rectangle
// turned by 90 degrees has ex = 1 and ey = 2, so the box is 2 x 4.
Rect Renderable::WorldBox(const Affine2D& m, const Rect& local) {
    Vec2 centre = m.Apply(local.Center());
    float hw = local.width * 0.5f, hh = local.height * 0.5f;
    float ex = std::fabs(m.a) * hw + std::fabs(m.c) * hh;
    float ey = std::fabs(m.b) * hw + std::fabs(m.d) * hh;
    return {centre.x - ex, centre.y - ey, 2 * ex, 2 * ey};
}

}  // namespace engine
