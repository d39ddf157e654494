/*
 * Collects triangles in shared vertex and index buffers and groups them into draw commands.
 * AddQuad passes its rectangle through Add, which does the checking and merging. Clear empties all
 * three lists together, because commands refer to the index list by position.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Add(const Texture* texture, std::span<const Vertex> vertices,
                   std::span<const uint32_t> indices, std::optional<RectInt> clip) {
    if (vertices.empty() || indices.size() < 3) return;
    // Added to each incoming index to make it point into the shared buffer: with 8 vertices
    // stored, index 2 becomes 10.
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    const uint32_t firstIndex = static_cast<uint32_t>(indices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Leftover indices are ignored: 7 indices make two triangles.
    const size_t whole = indices.size() - indices.size() % 3;
    for (size_t i = 0; i < whole; i += 3) {
        // Triangles naming vertices outside the span are dropped.
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size()) {
            continue;
        }
        for (size_t k = 0; k < 3; ++k)
            indices_.push_back(static_cast<int>(base + indices[i + k]));
    }
    const uint32_t added = static_cast<uint32_t>(indices_.size()) - firstIndex;
    // No command is made when every triangle was dropped.
    if (added == 0) return;
    // Only the last command can grow: its indices end where the new ones begin, and drawing order
    // is kept.
    if (!commands_.empty() && commands_.back().texture == texture &&
        commands_.back().clip == clip) {
        commands_.back().indexCount += added;
    } else {
        commands_.push_back({texture, clip, firstIndex, added});
    }
}

void DrawList::AddQuad(const Texture* texture, const Rect& rect, const Rect& uv, const Color& color,
                       std::optional<RectInt> clip) {
    const Vertex quad[4] = {
        Vertex::Make(rect.Min(), color, uv.Min()),
        Vertex::Make({rect.xMax(), rect.yMin()}, color, {uv.xMax(), uv.yMin()}),
        Vertex::Make(rect.Max(), color, uv.Max()),
        Vertex::Make({rect.xMin(), rect.yMax()}, color, {uv.xMin(), uv.yMax()})};
    // The top-left to bottom-right diagonal lets SDL's software renderer copy an upright quad.
    static constexpr uint32_t kIndices[6] = {3, 2, 1, 3, 1, 0};
    Add(texture, quad, kIndices, clip);
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

}  // namespace engine
