#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "UiFixture.h"
#include "engine/Resources.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiText.h"

namespace plimo::test {
namespace {

using engine::TextAnchor;
using engine::UiText;
using engine::Vec2;

struct Ink {
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    Vec2 Centre() const { return (min + max) * 0.5f; }
};

Ink InkOf(const engine::UiMesh& mesh) {
    Ink ink;
    for (const auto& v : mesh.Vertices()) {
        ink.min = {std::min(ink.min.x, v.position.x), std::min(ink.min.y, v.position.y)};
        ink.max = {std::max(ink.max.x, v.position.x), std::max(ink.max.y, v.position.y)};
    }
    return ink;
}

// Moves every vertex right by one unit: a stand-in for the game's own modifiers.
class NudgeRight final : public engine::MeshModifier {
  public:
    void ModifyMesh(engine::UiMesh& mesh) override {
        for (auto& v : mesh.Vertices())
            v.position.x += 1;
    }
};

class TextTest : public UiTest {
  protected:
    // A text in a w x h box with a centre pivot on a canvas of the given scale.
    UiText* TextIn(float w, float h, const std::string& text, int size = 20, float scale = 1) {
        engine::Canvas* canvas = MakeCanvas("Canvas", 0, scale);
        auto* rt = Node("Text", canvas, 10, 10, w, h);
        rt->SetPivot({0.5f, 0.5f});
        auto* t = rt->gameObject().AddComponent<UiText>();
        t->SetFont(engine::Resources::Load<engine::Font>("PlimoLeap/Korean"));
        t->SetText(text);
        t->SetFontSize(size);
        return t;
    }
};

TEST_F(TextTest, FontsLoadByPathAndAnswerForTheirGlyphs) {
    auto korean = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
    ASSERT_TRUE(korean);
    EXPECT_EQ(korean->Name(), "Korean");
    EXPECT_TRUE(korean->HasCharacter(U'가'));
    EXPECT_TRUE(korean->HasCharacter(U'▶'));
    EXPECT_TRUE(korean->HasCharacter(U'↑'));
    EXPECT_FALSE(korean->HasCharacter(U'\U0001F600'));
    EXPECT_TRUE(engine::Resources::Load<engine::Font>("PlimoLeap/Figma/Bold"));
    auto jua = engine::Resources::Load<engine::Font>("PlimoLeap/Fonts/Jua");
    ASSERT_TRUE(jua);
    EXPECT_EQ(jua->Name(), "Jua");
    EXPECT_FALSE(engine::Resources::Load<engine::Font>("PlimoLeap/Fonts/Missing"));
    EXPECT_TRUE(engine::Font::Default()->HasCharacter(U'한'));
}

TEST_F(TextTest, AlignmentPlacesTheInkInTheBox) {
    LoadScene([&] {
        UiText* t = TextIn(200, 60, "Plimo 점프");
        t->SetAlignByGeometry(true);
        t->SetAlignment(TextAnchor::MiddleCenter);
        Ink ink = InkOf(t->Mesh());
        EXPECT_NEAR(ink.Centre().x, 0, 1.01f) << "centred by the ink";
        EXPECT_NEAR(ink.Centre().y, 0, 6) << "vertically centred line box";

        t->SetAlignment(TextAnchor::MiddleLeft);
        EXPECT_NEAR(InkOf(t->Mesh()).min.x, -100, 1.01f) << "ink starts at the left edge";
        t->SetAlignment(TextAnchor::MiddleRight);
        EXPECT_NEAR(InkOf(t->Mesh()).max.x, 100, 1.01f) << "ink ends at the right edge";
        t->SetAlignment(TextAnchor::UpperLeft);
        Ink upper = InkOf(t->Mesh());
        EXPECT_LE(upper.max.y, 30.01f);
        EXPECT_GT(upper.max.y, 20) << "hugs the top";
    });
}

TEST_F(TextTest, WrapOverflowAndTruncate) {
    LoadScene([&] {
        const std::string text = "하나 둘 셋 넷 다섯 여섯 일곱 여덟";
        UiText* t = TextIn(80, 200, text);
        t->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        int wrapped = t->LineCount();
        EXPECT_GE(wrapped, 3);
        EXPECT_LE(InkOf(t->Mesh()).max.x - InkOf(t->Mesh()).min.x, 80.5f);

        t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        EXPECT_EQ(t->LineCount(), 1);
        EXPECT_GT(InkOf(t->Mesh()).max.x - InkOf(t->Mesh()).min.x, 80);

        // Wrapped into a box two lines tall: truncate drops the rest, overflow keeps them.
        t->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        float twoLines = t->PreferredHeight() / static_cast<float>(wrapped) * 2.2f;
        t->rectTransform().SetSizeDelta({80, twoLines});
        t->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
        EXPECT_EQ(t->LineCount(), 2);
        t->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
        EXPECT_EQ(t->LineCount(), wrapped);
    });
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
    LoadScene([&] {
        UiText* t = TextIn(120, 30, "카드 이름이 아주 길어요");
        t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        t->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
        t->SetResizeTextForBestFit(true);
        t->SetResizeTextMinSize(9);
        t->SetResizeTextMaxSize(19);
        int size = t->FontSizeUsedForBestFit();
        EXPECT_GE(size, 9);
        EXPECT_LT(size, 19);
        // The chosen size fits the width; one size up does not.
        t->SetResizeTextForBestFit(false);
        t->SetFontSize(size);
        EXPECT_LE(t->PreferredWidth(), 120.01f);
        t->SetFontSize(size + 1);
        EXPECT_GT(t->PreferredWidth(), 120);

        // A short text stays at the maximum; an impossible one takes the minimum.
        t->SetResizeTextForBestFit(true);
        t->SetText("짧다");
        EXPECT_EQ(t->FontSizeUsedForBestFit(), 19);
        t->rectTransform().SetSizeDelta({4, 4});
        EXPECT_EQ(t->FontSizeUsedForBestFit(), 9);
    });
}

TEST_F(TextTest, RichTextColoursRunsAndTakesNoRoom) {
    LoadScene([&] {
        UiText* t = TextIn(300, 60, "얻는 <color=#97354e>코인</color> 두 배");
        t->SetColor({0.1f, 0.2f, 0.3f});
        float width = t->PreferredWidth();
        const auto& verts = t->GeneratedVertices();
        // 얻 는 코 인 두 배: six glyphs; the third and fourth in the tag's colour.
        ASSERT_EQ(verts.size(), 6u * 4);
        EXPECT_EQ(verts[8].r, 0x97);
        EXPECT_EQ(verts[8].g, 0x35);
        EXPECT_EQ(verts[0].r, engine::Color::ToByte(0.1f));
        EXPECT_EQ(verts[16].r, engine::Color::ToByte(0.1f));

        UiText* plain = TextIn(300, 60, "얻는 코인 두 배");
        EXPECT_FLOAT_EQ(plain->PreferredWidth(), width);
        EXPECT_FLOAT_EQ(plain->PreferredHeight(), t->PreferredHeight());

        // Bold runs come out heavier (wider advances) but the tags still take no room.
        UiText* bold = TextIn(300, 60, "<color=#97354e><b>코인</b></color>");
        UiText* boldPlain = TextIn(300, 60, "코인");
        boldPlain->SetFontStyle(engine::FontStyle::Bold);
        EXPECT_FLOAT_EQ(bold->PreferredWidth(), boldPlain->PreferredWidth());
        EXPECT_EQ(bold->GeneratedVertexCount(), 8);
    });
}

TEST_F(TextTest, BadMarkupAndMissingGlyphsDrawWithoutBreakingLayout) {
    LoadScene([&] {
        // Unclosed and unknown tags are drawn as written: < b > a b c and < i > x < / i >.
        UiText* unclosed = TextIn(300, 60, "<b>abc");
        EXPECT_EQ(unclosed->GeneratedVertexCount(), 6 * 4);
        UiText* unknown = TextIn(300, 60, "<i>x</i>");
        EXPECT_EQ(unknown->GeneratedVertexCount(), 8 * 4);

        // A character no face has draws nothing and takes no room.
        UiText* withEmoji = TextIn(300, 60, "A\U0001F600B");
        UiText* plain = TextIn(300, 60, "AB");
        ASSERT_EQ(withEmoji->GeneratedVertexCount(), plain->GeneratedVertexCount());
        for (size_t i = 0; i < plain->GeneratedVertices().size(); ++i)
            EXPECT_EQ(withEmoji->GeneratedVertices()[i].position,
                      plain->GeneratedVertices()[i].position);

        // A missing font falls back to the built-in face.
        plain->SetFont(engine::Resources::Load<engine::Font>("PlimoLeap/NoSuchFont"));
        EXPECT_EQ(plain->GeneratedVertexCount(), 8);
    });
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheirSizeOnScreen) {
    LoadScene([&] {
        UiText* small = TextIn(200, 60, "가나다", 14, 1);
        Ink atOne = InkOf(small->Mesh());
        UiText* large = TextIn(200, 60, "가나다", 14, 3);
        Ink atThree = InkOf(large->Mesh());
        EXPECT_FLOAT_EQ(large->PixelsPerUnit(), 3);
        // Same size in local units, three times the pixels in generator units.
        EXPECT_NEAR(atThree.max.x - atThree.min.x, atOne.max.x - atOne.min.x, 1.5f);
        float genWidth =
            large->GeneratedVertices()[9].position.x - large->GeneratedVertices()[0].position.x;
        EXPECT_NEAR(genWidth, (atThree.max.x - atThree.min.x) * 3, 0.01f);
    });
}

TEST_F(TextTest, LineSpacingAndPreferredHeightGrowWithLines) {
    LoadScene([&] {
        UiText* one = TextIn(300, 60, "한 줄");
        UiText* two = TextIn(300, 60, "한 줄\n두 줄");
        float lineHeight = two->PreferredHeight() - one->PreferredHeight();
        EXPECT_GT(lineHeight, 15);
        two->SetLineSpacing(2);
        EXPECT_NEAR(two->PreferredHeight() - one->PreferredHeight(), lineHeight * 2, 0.01f);
    });
}

TEST_F(TextTest, EffectsAndModifiersRunInComponentOrder) {
    UiText* t = nullptr;
    LoadScene([&] { t = TextIn(200, 60, "AB"); });
    size_t glyphStream = t->GeneratedVertices().size() / 4 * 6;
    Vec2 first = t->Mesh().Vertices()[0].position;
    {
        auto* outline = t->gameObject().AddComponent<engine::Outline>();
        outline->SetEffectDistance({1, 1});
        auto* shadow = t->gameObject().AddComponent<engine::Shadow>();
        shadow->SetEffectDistance({0, -2});
        t->gameObject().AddComponent<NudgeRight>();
        const auto& mesh = t->Mesh();
        // The shadow copies the outline's five copies: ten in all.
        ASSERT_EQ(mesh.Vertices().size(), glyphStream * 10);
        // Stream order: shadow of the first outline copy first, the plain glyphs last; the nudge
        // moved everything by one.
        Vec2 shadowOfOutline = mesh.Vertices()[0].position;
        Vec2 top = mesh.Vertices()[glyphStream * 9].position;
        EXPECT_NEAR(shadowOfOutline.x, first.x + 1 + 0 + 1, 1e-4f);
        EXPECT_NEAR(shadowOfOutline.y, first.y + 1 - 2, 1e-4f);
        EXPECT_NEAR(top.x, first.x + 1, 1e-4f);
        EXPECT_NEAR(top.y, first.y, 1e-4f);
        // Copy alpha = effect alpha x vertex alpha: the outline copy is at half, its shadow at
        // a quarter.
        EXPECT_EQ(mesh.Vertices()[glyphStream * 5].a, 128);
        EXPECT_EQ(mesh.Vertices()[0].r, 0);
        EXPECT_EQ(mesh.Vertices()[0].a, 64);

        shadow->SetEnabled(false);
        EXPECT_EQ(t->Mesh().Vertices().size(), glyphStream * 5);
    }
}

TEST_F(TextTest, TextRebuildsOnlyWhenSomethingChanged) {
    LoadScene([&] {
        UiText* t = TextIn(200, 60, "같은 글");
        t->Rebuild();
        t->SetText("같은 글");
        t->transform().SetLocalPosition({3, 4, 0});
        EXPECT_FALSE(t->NeedsRebuild());
        t->SetText("다른 글");
        EXPECT_TRUE(t->NeedsRebuild());
        t->Rebuild();
        t->GetCanvas()->SetScaleFactor(2);
        EXPECT_TRUE(t->NeedsRebuild()) << "a new canvas scale re-rasterises";
    });
}

}  // namespace
}  // namespace plimo::test
