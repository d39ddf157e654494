/*
 * Turns a string and its settings into a reusable mesh of glyph quads. Get looks the string up,
 * then searches that string's entries for matching settings, and lays the text out only when the
 * entry is new or the shared atlas has changed generation. Get also marks the entry as used;
 * EndPass drops the unmarked ones and clears the marks, so it has to run once after each pass of
 * Get calls.
 */
#include "engine/ui/TextLayoutCache.h"

#include <algorithm>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

bool TextLayoutCache::SameLayout(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.fontStyle == b.fontStyle &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText &&
           a.alignment == b.alignment && a.alignByGeometry == b.alignByGeometry &&
           a.horizontalOverflow == b.horizontalOverflow &&
           a.verticalOverflow == b.verticalOverflow && a.bestFit == b.bestFit &&
           a.minSize == b.minSize && a.maxSize == b.maxSize && a.extents == b.extents &&
           a.pivot == b.pivot && a.scaleFactor == b.scaleFactor &&
           (!a.richText || a.color == b.color);
}

const UiMesh& TextLayoutCache::Get(std::string_view text, const TextSettings& settings) {
    auto it = entries_.find(text);
    if (it == entries_.end()) it = entries_.emplace(std::string(text), std::vector<Entry>{}).first;
    std::vector<Entry>& list = it->second;
    auto entry = std::find_if(list.begin(), list.end(),
                              [&](const Entry& e) { return SameLayout(e.settings, settings); });
    if (entry == list.end()) {
        list.push_back({settings, {}, 0, false});
        // The push may have moved the whole vector, so the iterator is taken again.
        entry = list.end() - 1;
    }
    entry->used = true;
    // Glyph places from an older atlas are void.
    if (entry->atlasGeneration == GlyphAtlas::Shared().Generation()) return entry->mesh;
    TextGenerator generator;
    generator.Populate(text, settings);
    entry->mesh.Clear();
    // Scale 1 leaves the quads in screen pixels, not in local units.
    generator.AddQuadsTo(entry->mesh, 1, {});
    // Read after Populate, so a generation change during the layout is recorded too and does not
    // force another one.
    entry->atlasGeneration = GlyphAtlas::Shared().Generation();
    ++layouts_;
    return entry->mesh;
}

void TextLayoutCache::EndPass() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        std::erase_if(it->second, [](const Entry& e) { return !e.used; });
        for (Entry& e : it->second)
            e.used = false;
        it = it->second.empty() ? entries_.erase(it) : std::next(it);
    }
}

size_t TextLayoutCache::Size() const {
    size_t n = 0;
    for (const auto& [text, list] : entries_)
        n += list.size();
    return n;
}

}  // namespace engine
