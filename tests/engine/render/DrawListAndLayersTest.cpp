/*
 * Feeds small hand-made inputs to the draw list and to the two layer tables and checks the results
 * directly, with no renderer started. The draw list is a local object, so its counts begin at
 * zero. The layer tables are reached through static calls, and the later checks rest on names
 * defined earlier in the same test.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/DrawList.h"
#include "engine/render/Layers.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"

namespace plimo::test {
namespace {

using engine::DrawList;
using engine::Layers;
using engine::RectInt;
using engine::Vertex;

TEST(DrawListTest, MergesRunsOfOneTextureAndClipAndDropsBadTriangles) {
    auto atlas = engine::Texture::Create(8, 8);
    DrawList list;
    const Vertex tri[3] = {Vertex::Make({0, 0}, engine::Color::White()),
                           Vertex::Make({10, 0}, engine::Color::White()),
                           Vertex::Make({0, 10}, engine::Color::White())};
    const uint32_t ok[3] = {0, 1, 2};
    const uint32_t bad[6] = {0, 1, 7, 2, 1, 0};  // the first names a vertex that is not there
    list.Add(atlas.get(), tri, ok);
    list.Add(atlas.get(), tri, bad);
    list.Add(nullptr, tri, ok);
    list.Add(nullptr, tri, ok, RectInt{0, 0, 5, 5});
    list.Add(nullptr, tri, ok, RectInt{0, 0, 5, 5});
    // The two atlas adds merge into one command: 3 indices from `ok` and 3 from the second half of
    // `bad`, as 0, 1, 7 is dropped. The null texture starts a second command and the clip a third.
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_EQ(list.Commands()[0].indexCount, 6u);
    EXPECT_EQ(list.Commands()[1].texture, nullptr);
    EXPECT_EQ(list.Commands()[2].indexCount, 6u);
    // Indices point at the list's own vertices.
    EXPECT_EQ(list.Indices()[3], 5);
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

TEST(LayersTest, NamesMasksAndSortingLayers) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_GE(Layers::NameToLayer("Backdrop"), 0);
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::GetMask({"Default", "Backdrop", "Nowhere"}),
              Layers::Mask(0) | Layers::Mask(Layers::kBackdrop));
    EXPECT_TRUE(Layers::Define(9, "Cups"));
    EXPECT_EQ(Layers::NameToLayer("Cups"), 9);
    EXPECT_FALSE(Layers::Define(0, "Renamed"));
    // Layer 31 is the last one, so 32 is refused, as is a new name for layer 0.
    EXPECT_FALSE(Layers::Define(32, "Out"));
    EXPECT_EQ(Layers::Mask(-1), 0u);
    EXPECT_TRUE(Layers::Contains(Layers::kEverything, 31));

    EXPECT_EQ(engine::SortingLayers::Rank("Default"), 0);
    engine::SortingLayers::Define("Sky", -2);
    EXPECT_EQ(engine::SortingLayers::Rank("Sky"), -2);
    engine::SortingLayers::Define("Sky", -3);  // moved, not duplicated
    EXPECT_EQ(engine::SortingLayers::Name(-2), "");
    EXPECT_FALSE(engine::SortingLayers::Rank("Nope"));
}

}  // namespace
}  // namespace plimo::test
