#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers (GameObject::Layer()) and their names. Masks are bit sets with bit n
// for layer n, as cameras' culling masks and physics queries use them.
class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    // Scenery a paused camera keeps showing on its own.
    static constexpr int kBackdrop = 1;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    static constexpr uint32_t kNothing = 0;

    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer ("" for an unnamed or out-of-range layer).
    static std::string_view LayerToName(int layer);
    // Names a layer (0..31); "Default" and "Backdrop" are always there. False when out of range.
    static bool Define(int layer, std::string name);

    static constexpr uint32_t Mask(int layer) {
        return layer >= 0 && layer < kCount ? (1u << layer) : 0u;
    }
    static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Mask(layer)) != 0; }
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
