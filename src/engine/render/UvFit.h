#pragma once

#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace engine {

// SDL takes texture coordinates only within 0..1 (it refuses a whole draw call otherwise) and
// samples clamped at the texture's edges. Triangles whose coordinates leave 0..1 are cut along
// the lines where the texture repeats (whole numbers) or, clamped, where it meets its edge (0 and
// 1); each piece then has its coordinates moved back into the tile, or, beyond a clamped edge,
// set to that edge's texel centres.
class UvFit {
  public:
    // A triangle is cut into at most this many tiles; beyond that its coordinates are pinned.
    static constexpr int kMaxTiles = 1024;

    // Rewrites `indices` (three per triangle) when any coordinate is out of range, adding the
    // vertices the pieces need; true when it did. SDL checks every vertex handed to it, used or
    // not, so follow with Pin once all fitting on the vertex list is done.
    static bool Apply(std::vector<Vertex>& vertices, std::vector<int>& indices,
                      std::vector<int>& scratch, const Texture& texture);
    // Pins every vertex's coordinates into 0..1 (those replaced by pieces are no longer used).
    static void Pin(std::vector<Vertex>& vertices);
};

}  // namespace engine
