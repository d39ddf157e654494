/*
 * Checks the vertices an image generates when it is sliced, filled, fitted to its sprite's aspect
 * or left without a sprite, and which changes ask for a new mesh. The geometry tests build an
 * image through ImageIn inside LoadScene, set its properties and read Mesh() again after each
 * change. Positions are compared as sorted lists of distinct x and y values relative to the pivot,
 * so the order of vertices and the corners shared by neighbouring quads do not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiImage.h"

namespace plimo::test {
namespace {

using engine::UiImage;
using engine::Vec2;

// Distinct x and y coordinates of a mesh, sorted.
std::vector<float> Xs(const engine::UiMesh& mesh) {
    std::vector<float> xs;
    for (const auto& v : mesh.Vertices())
        xs.push_back(v.position.x);
    // Sorting has to come first, because std::unique only drops neighbours that compare equal.
    std::sort(xs.begin(), xs.end());
    xs.erase(
        std::unique(xs.begin(), xs.end(), [](float a, float b) { return std::abs(a - b) < 1e-3f; }),
        xs.end());
    return xs;
}
std::vector<float> Ys(const engine::UiMesh& mesh) {
    // Swapping the axes of a copy lets Xs do the work for y and leaves the caller's mesh
    // untouched.
    engine::UiMesh flipped = mesh;
    for (auto& v : flipped.Vertices())
        v.position = {v.position.y, v.position.x};
    return Xs(flipped);
}

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected,
                  const char* what) {
    // A size mismatch returns here, before the loop could index past the shorter list. It leaves
    // only this helper, so the calling test goes on with its next check.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " #" << i;
}

class ImageGeometryTest : public UiTest {
  protected:
    // A texture-backed sprite of w x h pixels at the given pixels per unit and border.
    static std::shared_ptr<engine::Sprite> SpriteOf(int w, int h, float ppu,
                                                    engine::Sprite::Border border = {}) {
        auto t = engine::Texture::Create(w, h);
        t->Fill(engine::Color::White());
        t->Apply();
        return engine::Sprite::Create(t, {0, 0, static_cast<float>(w), static_cast<float>(h)},
                                      {0.5f, 0.5f}, ppu, border);
    }
    // With the default pivot of (0, 0) the mesh runs from 0 to w and from 0 to h, which the
    // expected values of the sliced and filled tests rely on.
    UiImage* ImageIn(float w, float h, Vec2 pivot = {0, 0}) {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        auto* rt = Node("Image", canvas, 0, 0, w, h);
        rt->SetPivot(pivot);
        return rt->gameObject().AddComponent<UiImage>();
    }
};

TEST_F(ImageGeometryTest, SlicedBordersScaleByPixelsPerUnitAndShrinkWhenTooSmall) {
    LoadScene([&] {
        // 40 x 40 px sprite at 200 px/unit: borders of 10 px draw 5 units wide.
        UiImage* image = ImageIn(100, 30);
        image->SetSprite(SpriteOf(40, 40, 200, {10, 10, 10, 10}));
        image->SetType(UiImage::Type::Sliced);
        ExpectValues(Xs(image->Mesh()), {0, 5, 95, 100}, "x at ppu 200");
        ExpectValues(Ys(image->Mesh()), {0, 5, 25, 30}, "y at ppu 200");
        // Three columns by three rows of quads, each with four vertices of its own.
        EXPECT_EQ(image->Mesh().VertexCount(), 9 * 4);

        // A multiplier of 0.25 makes them four times wider: 20 units.
        image->SetPixelsPerUnitMultiplier(0.25f);
        ExpectValues(Xs(image->Mesh()), {0, 20, 80, 100}, "x with multiplier");
        // 20 + 20 does not fit 30 units tall: both shrink to 15, the centre row vanishes.
        ExpectValues(Ys(image->Mesh()), {0, 15, 30}, "y shrunk");
        // Only the rows collapse: three columns by two rows leave six quads.
        EXPECT_EQ(image->Mesh().VertexCount(), 6 * 4);
    });
}

TEST_F(ImageGeometryTest, FilledHorizontallyKeepsTheSideOfItsOrigin) {
    LoadScene([&] {
        UiImage* image = ImageIn(80, 20);
        image->SetSprite(SpriteOf(16, 4, 100));
        image->SetType(UiImage::Type::Filled);
        image->SetFillAmount(0.5f);
        ExpectValues(Xs(image->Mesh()), {0, 40}, "from the left");
        // Positions alone would not tell a cropped texture from a squeezed one, so the largest u
        // is checked too: half the fill must end at u 0.5.
        float uMax = 0;
        for (const auto& v : image->Mesh().Vertices())
            uMax = std::max(uMax, v.uv.x);
        EXPECT_NEAR(uMax, 0.5f, 1e-4f) << "left half of the texture";

        image->SetFillOrigin(UiImage::FillOrigin::Right);
        // The same half, now measured from the right edge: 80 - 40 = 40.
        ExpectValues(Xs(image->Mesh()), {40, 80}, "from the right");
        image->SetFillAmount(0);
        EXPECT_TRUE(image->Mesh().Empty());
    });
}

TEST_F(ImageGeometryTest, PreserveAspectFitsInsideAlignedByThePivot) {
    // Expected coordinates are relative to the pivot, so the same box has different numbers in
    // each case.
    struct Case {
        Vec2 pivot;
        std::vector<float> xs, ys;
    };
    // A 2:1 sprite in a 100 x 100 box is 100 x 50; in a 100 x 20 box it is 40 x 20.
    const Case wide[] = {{{0, 1}, {0, 100}, {-50, 0}},
                         {{0.5f, 0.5f}, {-50, 50}, {-25, 25}},
                         {{0.5f, 0}, {-50, 50}, {0, 50}}};
    // The height left over, 100 - 50 = 50, is shared out by the pivot's y. At 1 the box spans
    // -100..0 and the image takes the top, -50..0; at 0 the box spans 0..100 and it takes the
    // bottom, 0..50.
    for (const Case& c : wide) {
        LoadScene([&] {
            UiImage* image = ImageIn(100, 100, c.pivot);
            image->SetSprite(SpriteOf(20, 10, 100));
            image->SetPreserveAspect(true);
            ExpectValues(Xs(image->Mesh()), c.xs, "wide x");
            ExpectValues(Ys(image->Mesh()), c.ys, "wide y");
        });
    }
    LoadScene([&] {
        UiImage* image = ImageIn(100, 20, {0, 1});
        image->SetSprite(SpriteOf(20, 10, 100));
        image->SetPreserveAspect(true);
        // Here the height is the limit: 20 units tall at 2:1 gives 40 wide, and a pivot x of 0
        // leaves the spare 60 units on the right.
        ExpectValues(Xs(image->Mesh()), {0, 40}, "hugs the left");
    });
}

TEST_F(ImageGeometryTest, WithoutSpriteItIsASolidRectangleThatTakesHits) {
    LoadScene([&] {
        UiImage* image = ImageIn(30, 10);
        // Zero alpha must neither drop the vertices nor stop the image from being a raycast
        // target.
        image->SetColor({0, 0, 0, 0});
        EXPECT_TRUE(image->RaycastTarget());
        EXPECT_EQ(image->MainTexture(), nullptr);
        ExpectValues(Xs(image->Mesh()), {0, 30}, "solid x");
        EXPECT_EQ(image->Mesh().Vertices()[0].a, 0);
    });
}

TEST_F(ImageGeometryTest, MeshRebuildsOnlyWhenMarkedOrResized) {
    LoadScene([&] {
        UiImage* image = ImageIn(30, 10);
        image->Rebuild();
        EXPECT_FALSE(image->NeedsRebuild());
        image->transform().SetLocalPosition({5, 5, 0});
        image->transform().SetLocalScale({2, 2});
        EXPECT_FALSE(image->NeedsRebuild()) << "a transform change alone does not rebuild";
        image->rectTransform().SetSizeDelta({31, 10});
        EXPECT_TRUE(image->NeedsRebuild());
        // Clears the mark left by the resize, so that the next check can only pass because of the
        // colour.
        image->Rebuild();
        image->SetColor({1, 0, 0});
        EXPECT_TRUE(image->NeedsRebuild());
    });
}

}  // namespace
}  // namespace plimo::test
