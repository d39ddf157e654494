/*
 * Builds small canvases and checks the vertex data that the panel surface and the text effects
 * produce. The panel tests set properties and then read Mesh(), which pins vertex order, corner
 * and border limits and colour blending. The text tests either pass ModifyMesh a hand-made mesh or
 * load real text and measure its vertices in world space. Colours are compared as bytes, so an
 * alpha of 0.5 is expected as 128.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiText.h"
#include "ui/FigmaSurface.h"
#include "ui/FigmaTextGradient.h"
#include "ui/PlimoArtLabel.h"
#include "ui/PlimoCrispText.h"
#include "ui/PlimoFakeBold.h"
#include "ui/PlimoFigmaScreen.h"

namespace plimo::test {
namespace {

using engine::Color;
using engine::Vec2;

class FigmaSurfaceTest : public UiTest {
  protected:
    // Goes through LoadScene for each panel, so a test finishes reading one surface's mesh before
    // it asks for the next.
    FigmaSurface* Panel(float w, float h) {
        FigmaSurface* surface = nullptr;
        LoadScene([&] {
            auto* rect =
                PlimoFigmaScreen::Rect("Panel", &MakeCanvas("Canvas")->gameObject(), 0, 0, w, h);
            // A pivot at the lower left makes local coordinates run from 0 to w and from 0 to h,
            // which the position checks below depend on.
            rect->SetPivot({0, 0});
            surface = rect->gameObject().AddComponent<FigmaSurface>();
        });
        return surface;
    }
};

TEST_F(FigmaSurfaceTest, MeshSizesAreFixed) {
    struct Case {
        const char* what;
        float w, h, radius, border;
        bool middle, radial;
        int vertices, triangles;
    };
    // The counts follow from the outline: 44 points plus one centre make 45 vertices and 44
    // triangles. A border adds two vertices and two triangles per outline point, 88 of both. The
    // radial fill has 76 points on each of 16 rings round one centre, 1 + 16 * 76 = 1217, with 76
    // triangles inside and 152 in each of the 15 bands between rings.
    const Case cases[] = {
        {"flat fan", 200, 60, 20, 0, false, false, 45, 44},
        {"fan with a border ring", 200, 60, 20, 3, false, false, 133, 132},
        {"radial", 200, 60, 20, 0, false, true, 1217, 76 + 15 * 152},
        {"radial with a border ring", 200, 60, 20, 3, false, true, 1305, 76 + 15 * 152 + 88},
        {"three stops, square, no border", 200, 60, 0, 0, true, false, 6, 4},
        {"three stops, radius 1", 200, 60, 1, 0, true, false, 45, 44},
        {"empty", 0, 60, 20, 0, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        FigmaSurface* s = Panel(c.w, c.h);
        s->SetRadius(c.radius);
        s->SetBorderWidth(c.border);
        s->SetUseMiddle(c.middle);
        s->SetRadial(c.radial);
        const engine::UiMesh& mesh = s->Mesh();
        EXPECT_EQ(mesh.VertexCount(), c.vertices) << c.what;
        EXPECT_EQ(mesh.IndexCount(), 3 * c.triangles) << c.what;
    }
}

TEST_F(FigmaSurfaceTest, CornersAndBordersAreLimitedByTheShorterSide) {
    FigmaSurface* s = Panel(100, 40);  // radius 36 by default
    const auto& v = s->Mesh().Vertices();
    // Outline point 5 is halfway round the top-right corner, whose radius is limited to 20.
    float d = 20 * std::sqrt(0.5f);
    // Vertex 0 is the fan's centre, so outline point 5 is vertex 6. The corner's circle is centred
    // on (80, 20), and 45 degrees round it adds 20 * 0.7071 = 14.14 to both, giving (94.14,
    // 34.14).
    EXPECT_NEAR(v[6].position.x, 80 + d, 1e-3f);
    EXPECT_NEAR(v[6].position.y, 20 + d, 1e-3f);

    FigmaSurface* ring = Panel(60, 30);
    ring->SetBorderWidth(100);  // limited to 15: the inner rectangle has no height
    ring->SetBorderColor({0, 0, 1, 1});
    const auto& r = ring->Mesh().Vertices();
    ASSERT_EQ(r.size(), 133u);
    // The first 45 vertices are the fill and the other 88 the ring. With the border held to half
    // the height of 30, the fill's top and bottom edges meet at y 15.
    for (size_t i = 0; i < 45; ++i)
        EXPECT_NEAR(r[i].position.y, 15, 1e-3f) << "fill collapsed to the middle line";
    float minX = 1e9f, maxX = -1e9f;
    // Outer and inner ring vertices alternate, so steps of two from 45 stay on the outer edge.
    for (size_t i = 45; i < r.size(); i += 2) {
        minX = std::min(minX, r[i].position.x);
        maxX = std::max(maxX, r[i].position.x);
        EXPECT_EQ(r[i].b, 255);
    }
    EXPECT_NEAR(minX, 0, 1e-3f);
    EXPECT_NEAR(maxX, 60, 1e-3f) << "the ring's outer edge is the whole panel";
}

TEST_F(FigmaSurfaceTest, FillsRunBottomToTopOrCentreOutAndAreTinted) {
    FigmaSurface* s = Panel(100, 50);
    s->SetTopColor({1, 0, 0, 1});
    s->SetBottomColor({0, 0, 1, 1});
    s->SetColor({1, 1, 1, 0.5f});
    for (const engine::Vertex& v : s->Mesh().Vertices()) {
        // Height 0 has the bottom colour and 50 the top one: a vertex at y 25 is expected near
        // 127.5 in both red and blue. The tolerance of 1.01 leaves room for rounding to a byte.
        float t = v.position.y / 50;
        EXPECT_NEAR(v.r, 255 * t, 1.01f);
        EXPECT_NEAR(v.b, 255 * (1 - t), 1.01f);
        EXPECT_NEAR(v.a, 128, 1) << "the tint's alpha multiplies every stop";
    }

    FigmaSurface* radial = Panel(100, 50);
    // Square corners put a vertex exactly at (100, 50); with a rounded outline the search below
    // would find none.
    radial->SetRadius(0);
    radial->SetRadial(true);
    radial->SetCenterColor({1, 0, 0, 1});
    radial->SetBottomColor({0, 0, 1, 1});
    const auto& v = radial->Mesh().Vertices();
    EXPECT_EQ(v[0].r, 255) << "centre colour";
    auto corner = std::find_if(v.begin(), v.end(), [](const engine::Vertex& x) {
        return std::abs(x.position.x - 100) < 1e-3f && std::abs(x.position.y - 50) < 1e-3f;
    });
    ASSERT_NE(corner, v.end());
    EXPECT_EQ(corner->b, 255) << "a corner lies beyond distance 1: the full outer colour";
    EXPECT_EQ(corner->r, 0);
}

TEST_F(FigmaSurfaceTest, TextGradientRecoloursByHeightAndKeepsTheTextsAlpha) {
    engine::UiText* text = nullptr;
    FigmaTextGradient* gradient = nullptr;
    LoadScene([&] {
        auto* rect =
            PlimoFigmaScreen::Rect("Label", &MakeCanvas("Canvas")->gameObject(), 0, 0, 100, 40);
        text = rect->gameObject().AddComponent<engine::UiText>();
        gradient = rect->gameObject().AddComponent<FigmaTextGradient>();
    });
    text->SetColor({1, 1, 1, 0.5f});
    gradient->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
    engine::UiMesh flat;  // every vertex at one height
    for (float x : {0.f, 10.f, 20.f})
        flat.AddVertex(engine::Vertex::Make({x, 5}, Color::White()));
    gradient->ModifyMesh(flat);
    for (const engine::Vertex& v : flat.Vertices()) {
        EXPECT_EQ(v.b, 255) << "equal heights: the bottom colour";
        // The vertices are opaque white and both gradient colours have alpha 1, so 128 can come
        // only from the text's own colour.
        EXPECT_EQ(v.a, 128);
    }
    engine::UiMesh tall;
    tall.AddVertex(engine::Vertex::Make({0, 0}, Color::White()));
    tall.AddVertex(engine::Vertex::Make({0, 10}, Color::White()));
    tall.AddVertex(engine::Vertex::Make({0, 20}, Color::White()));
    gradient->ModifyMesh(tall);
    EXPECT_EQ(tall.Vertices()[0].b, 255);
    EXPECT_NEAR(tall.Vertices()[1].r, 128, 1);
    EXPECT_EQ(tall.Vertices()[2].r, 255);
}

TEST_F(FigmaSurfaceTest, FakeBoldDrawsFourShiftedCopiesUnderTheGlyphs) {
    EXPECT_FLOAT_EQ(PlimoFakeBold::Offset(3), 0.25f);
    // The offset is not proportional to the font size: scaling 1.1 at size 20 down to size 3 would
    // give 0.165, but 0.25 is expected.
    EXPECT_FLOAT_EQ(PlimoFakeBold::Offset(20), 1.1f);
    PlimoFakeBold* bold = nullptr;
    LoadScene([&] {
        auto* rect =
            PlimoFigmaScreen::Rect("Label", &MakeCanvas("Canvas")->gameObject(), 0, 0, 100, 40);
        rect->gameObject().AddComponent<engine::UiText>()->SetFontSize(20);
        bold = rect->gameObject().AddComponent<PlimoFakeBold>();
    });
    engine::UiMesh mesh;
    for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}})
        mesh.AddVertex(engine::Vertex::Make(p, Color::White()));
    mesh.AddTriangle(0, 1, 2);
    bold->ModifyMesh(mesh);
    ASSERT_EQ(mesh.VertexCount(), 15);
    // Sideways shifts use the full offset for size 20 and vertical ones 0.6 of it, 0.66. The
    // unshifted copy comes last, so it is drawn over the other four.
    const Vec2 shifts[5] = {{-1.1f, 0}, {1.1f, 0}, {0, -0.66f}, {0, 0.66f}, {0, 0}};
    for (int copy = 0; copy < 5; ++copy) {
        // The triangle's first vertex is at the origin, so in each copy that vertex's position
        // equals the shift.
        Vec2 p = mesh.Vertices()[static_cast<size_t>(copy * 3)].position;
        EXPECT_NEAR(p.x, shifts[copy].x, 1e-4f) << copy;
        EXPECT_NEAR(p.y, shifts[copy].y, 1e-4f) << copy;
    }
}

TEST_F(FigmaSurfaceTest, CrispTextSnapsOnlyAnUnscaledUnrotatedText) {
    struct Case {
        const char* what;
        Vec2 scale;
        float rotation;
        bool snaps;
    };
    for (Case c : {Case{"plain", {1, 1}, 0, true}, Case{"scaled", {1.5f, 1.5f}, 0, false},
                   Case{"rotated", {1, 1}, 10, false}}) {
        engine::UiText* text = nullptr;
        LoadScene([&] {
            // The fractional position matters: at whole coordinates a text that was not snapped
            // could pass as snapped.
            auto* rect = PlimoFigmaScreen::Rect("Label", &MakeCanvas("Canvas")->gameObject(), 10.3f,
                                                20.6f, 100, 40);
            rect->transform().SetLocalScale(c.scale);
            rect->transform().SetLocalRotation(c.rotation);
            text = rect->gameObject().AddComponent<engine::UiText>();
            text->SetText("3 / 3 피");
            rect->gameObject().AddComponent<PlimoCrispText>();
        });
        EXPECT_TRUE(text->AlignByGeometry()) << c.what;
        Vec2 first = text->transform().TransformPoint(text->Mesh().Vertices().front().position);
        bool whole = std::abs(first.x - std::round(first.x)) < 1e-3f &&
                     std::abs(first.y - std::round(first.y)) < 1e-3f;
        EXPECT_EQ(whole, c.snaps) << c.what << " at " << first.x << ", " << first.y;
    }
}

TEST_F(FigmaSurfaceTest, ArtLabelCentresTheInkOnceAndOnlyOnce) {
    engine::UiText* text = nullptr;
    PlimoArtLabel* label = nullptr;
    LoadScene([&] {
        auto* rect =
            PlimoFigmaScreen::Rect("Label", &MakeCanvas("Canvas")->gameObject(), 0, 0, 200, 100);
        text = rect->gameObject().AddComponent<engine::UiText>();
        text->SetFont(engine::Font::Default());
        text->SetFontSize(22);
        text->SetText("상점");  // upper left: the ink sits far from the centre
        label = rect->gameObject().AddComponent<PlimoArtLabel>();
        label->SetText(text);
    });
    engine::RectTransform& rt = text->rectTransform();
    // Taken before the frame runs, because placing the label changes the rect's position.
    Vec2 centreBefore = rt.transform().TransformPoint(rt.GetRect().Center());
    RunFrames(1);
    ASSERT_TRUE(label->Placed());
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const engine::Vertex& v : text->Mesh().Vertices()) {
        Vec2 p = rt.transform().TransformPoint(v.position);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    EXPECT_NEAR((lo.x + hi.x) / 2, centreBefore.x, 0.6f);
    EXPECT_NEAR((lo.y + hi.y) / 2, centreBefore.y, 0.6f);
    Vec2 placed = rt.AnchoredPosition();
    // A longer text has different ink bounds, so centring a second time would move the rect and
    // fail the comparison.
    text->SetText("설정 화면");
    RunFrames(2);
    EXPECT_EQ(rt.AnchoredPosition(), placed) << "centred once, never again";
}

}  // namespace
}  // namespace plimo::test
