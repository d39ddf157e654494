#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/TextSettings.h"
#include "engine/ui/UiMesh.h"

namespace engine {

// Laid-out texts kept from one pass to the next, for drawing that asks for the same texts every
// frame (the immediate-mode GUI). An entry is found by its string and every setting that shapes
// the layout (font, size, style, rectangle, alignment, ...), not by colour or position: the
// quads are kept at the rectangle's pivot, and the caller moves and tints them. Rich texts, whose
// tags mix their own colours into the settings' colour, are also told apart by colour.
// Entries a pass did not use are dropped when it ends, so texts that change every frame (a
// counter) hold one entry each, not one per value they have shown.
class TextLayoutCache {
  public:
    // The text's glyph quads (two triangles each), laid out now or found from earlier; valid
    // until the next call.
    const UiMesh& Get(std::string_view text, const TextSettings& settings);
    // Forgets every entry not used since the last EndPass.
    void EndPass();

    size_t Size() const;
    // Layouts made since the cache was created (found entries do not count).
    long long Layouts() const { return layouts_; }

  private:
    struct Entry {
        TextSettings settings;
        UiMesh mesh;
        unsigned long long atlasGeneration = 0;  // 0: not laid out yet
        bool used = false;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    static bool SameLayout(const TextSettings& a, const TextSettings& b);

    // A few settings may share one string (the same word in two sizes).
    std::unordered_map<std::string, std::vector<Entry>, Hash, std::equal_to<>> entries_;
    long long layouts_ = 0;
};

}  // namespace engine
