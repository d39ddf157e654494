/*
 * Keeps one shared table of layer names and translates between names, layer numbers and bit masks.
 */
#include "engine/render/Layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[Layers::kDefault] = "Default";
        n[Layers::kBackdrop] = "Backdrop";
        return n;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Layers without a name hold an empty string, so an empty search would otherwise match the
    // first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    // The view points into the table, so it should not be kept across a Define of the same layer.
    return Names()[static_cast<size_t>(layer)];
}

bool Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount || layer == kDefault || layer == kBackdrop) return false;
    // Names are not checked for duplicates; NameToLayer finds the lowest layer with a given name.
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names)
        mask |= Mask(NameToLayer(name));
    return mask;
}

}  // namespace engine
