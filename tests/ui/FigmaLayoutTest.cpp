/*
 * Checks how the JSON of a layout export turns into a tree of PlimoFigmaNode values, and what
 * happens when it cannot. The FigmaLayoutTest cases hand text straight to PlimoFigmaLayout::Parse
 * and look at the nodes or at the FigmaLayoutError it throws. The FigmaTemplateTest cases go one
 * level up, through PlimoFigmaScreen, which remembers a loaded layout between calls, so the
 * fixture forgets it after a test. A mistyped field falls back to its default, while unreadable
 * text or an out-of-range number refuses the whole export.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FigmaFixture.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "ui/PlimoFigmaLayout.h"

namespace plimo::test {
namespace {

// Wraps the JSON as the root of a one-page export. The root is copied into the return value before
// the temporary layout dies, so callers own what they get.
PlimoFigmaNode NodeOf(const std::string& json) {
    return PlimoFigmaLayout::Parse(R"({"screens":[{"key":"K","root":)" + json + "}]}", "test")
        .screens.at(0)
        .root;
}

TEST(FigmaLayoutTest, MissingFieldsKeepDefaultsAndUnknownOrMistypedFieldsAreIgnored) {
    PlimoFigmaNode n = NodeOf(R"({"name":"card","w":"wide","h":40,"future":{"a":1},
        "bold":1,"opacity":null,"children":[{"name":"a"},7,{"name":"b"}]})");
    EXPECT_EQ(n.name, "card");
    EXPECT_EQ(n.w, 0) << "a string width keeps the default";
    EXPECT_EQ(n.h, 40);
    EXPECT_EQ(n.opacity, 1) << "no opacity is fully opaque";
    EXPECT_FALSE(n.bold) << "a number is not a bool";
    EXPECT_TRUE(n.id.empty());
    EXPECT_TRUE(n.top.empty());
    // Asserted rather than expected, because the next line indexes the second child. The 7 between
    // the two objects leaves no gap: b moves up to index 1.
    ASSERT_EQ(n.children.size(), 2u) << "a child that is not an object is left out";
    EXPECT_EQ(n.children[1].name, "b");
}

// The count is of numbers, not of elements: the last case has three elements, but the string among
// them leaves too few numbers, so the whole colour is dropped.
TEST(FigmaLayoutTest, ColourArraysOfFewerThanThreeNumbersCountAsAbsent) {
    struct Case {
        const char* array;
        bool present;
        engine::Color color;  // as ColorOf reads it
    };
    const Case cases[] = {
        {"[]", false, engine::Color::White()},
        {"[0.5, 0.5]", false, engine::Color::White()},
        {"[0.1, 0.2, 0.3]", true, {0.1f, 0.2f, 0.3f, 1}},
        {"[0.1, 0.2, 0.3, 0.4]", true, {0.1f, 0.2f, 0.3f, 0.4f}},
        {"[0.1, \"x\", 0.3]", false, engine::Color::White()},
    };
    for (const Case& c : cases) {
        PlimoFigmaNode n = NodeOf(std::string(R"({"top":)") + c.array + "}");
        EXPECT_EQ(PlimoFigmaNode::HasColor(n.top), c.present) << c.array;
        engine::Color read = PlimoFigmaScreen::ColorOf(n.top);
        // Red tells a read colour (0.1) from the white fallback (1). Alpha shows that a fourth
        // number is used and that three numbers mean opaque.
        EXPECT_NEAR(read.r, c.color.r, 1e-6f) << c.array;
        EXPECT_NEAR(read.a, c.color.a, 1e-6f) << c.array;
    }
    // A node made in code with a short array reads the same way.
    EXPECT_FALSE(PlimoFigmaNode::HasColor({1, 0}));
}

TEST(FigmaLayoutTest, ShadowsAndCopiesArePlainValues) {
    PlimoFigmaNode n = NodeOf(R"({"name":"row","shadows":[{"x":1,"y":4,"blur":6,
        "color":[0,0,0,0.25]},{"y":2}],"children":[{"name":"row-name","type":"TEXT"}]})");
    ASSERT_EQ(n.shadows.size(), 2u);
    EXPECT_EQ(n.shadows[0].blur, 6);
    // The second shadow gives just y, so x falls back to 0 and the colour stays an empty array.
    EXPECT_EQ(n.shadows[1].x, 0);
    EXPECT_TRUE(n.shadows[1].color.empty());
    PlimoFigmaNode copy = n;
    copy.children[0].name = "changed";
    EXPECT_EQ(n.children[0].name, "row-name") << "a copy shares nothing with the original";
    EXPECT_TRUE(copy.shadows[1].color.empty()) << "an absent colour stays absent in a copy";
}

TEST(FigmaLayoutTest, BrokenExportsGiveAClearError) {
    // In turn: JSON cut off inside a string, plain text, nothing, and valid JSON whose top level
    // is an array instead of an object.
    for (const char* text :
         {R"({"screens":[{"key":"Hud/Home","root":{"name":)", "not json", "", "[1,2]"}) {
        try {
            PlimoFigmaLayout::Parse(text, "PlimoLeap/Figma/Layout");
            // Reached when Parse returns normally, which is the failure here.
            ADD_FAILURE() << "no error for: " << text;
        } catch (const FigmaLayoutError& e) {
            // The second argument of Parse has to appear in the message, so that a log reader can
            // tell which export is broken.
            EXPECT_NE(std::string(e.what()).find("PlimoLeap/Figma/Layout"), std::string::npos)
                << e.what();
        }
    }
}

// A layer whose place, size or text size is beyond any screen refuses the whole export (a huge
// size would hang the builder or grow its memory without bound); the limits themselves pass.
TEST(FigmaLayoutTest, NumbersBeyondAnyScreenRefuseTheExport) {
    const struct {
        const char* root;
        // The part of the message that names the layer and the field. For the nested case it is
        // the child 'deep', not its parent 'p', so the check has to walk down the tree.
        const char* named;  // empty: accepted
    } cases[] = {
        {R"({"name":"big","w":1e25})", "layer 'big' has w"},
        {R"({"name":"far","x":-20000})", "layer 'far' has x"},
        {R"({"name":"t","type":"TEXT","size":1e28})", "layer 't' has size"},
        {R"({"name":"s","shadows":[{"blur":1e30}]})", "layer 's' has shadow blur"},
        {R"({"name":"p","children":[{"name":"deep","ah":1e35}]})", "layer 'deep' has ah"},
        {R"({"name":"edge","x":-10000,"h":10000,"radius":10000,"size":844})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        const std::string text =
            std::string(R"({"screens":[{"key":"Hud/Home","root":)") + c.root + "}]}";
        try {
            PlimoFigmaLayout::Parse(text, "PlimoLeap/Figma/Layout");
            // Reached when the export was accepted, so the case must be one that expects no error.
            EXPECT_STREQ(c.named, "");
        } catch (const FigmaLayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
            // Searching for an empty string succeeds in any message, so the check above cannot
            // catch an accepted case that throws. This one does.
            EXPECT_NE(*c.named, '\0') << e.what();
        }
    }
}

// The page without a key and the bare number 3 are in the list to show that they do not stop the
// valid pages from being read.
TEST(FigmaLayoutTest, FirstPageWithAKeyWinsAndKeysAreCaseSensitive) {
    PlimoFigmaLayout layout = PlimoFigmaLayout::Parse(
        R"({"screens":[{"key":"Hud/Home","root":{"name":"first"}},
                       {"key":"Hud/Home","root":{"name":"second"}}, {"root":{}}, 3]})",
        "test");
    ASSERT_NE(layout.Page("Hud/Home"), nullptr);
    EXPECT_EQ(layout.Page("Hud/Home")->name, "first");
    EXPECT_EQ(layout.Page("hud/home"), nullptr);
}

// Gives these tests a suite name of their own while keeping the fixture's TearDown, which forgets
// the layout.
class FigmaTemplateTest : public FigmaTest {};

TEST_F(FigmaTemplateTest, AMissingPageFailsThatScreenWithAClearMessage) {
    UsePage(R"({"name":"x"})", "Hud/Home");
    engine::LogCapture log;
    std::unique_ptr<PlimoFigmaScreen> built;
    LoadScene([&] {
        built = PlimoFigmaScreen::TryBuild("Hud/Shop", &MakeCanvas("Canvas")->gameObject(),
                                           engine::Font::Default(), nullptr, nullptr, false);
    });
    EXPECT_EQ(built, nullptr);
    EXPECT_EQ(log.Count("layout page 'Hud/Shop' is not in the layout export"), 1);
    // TryBuild logs the problem and returns null, while Template throws for the same missing page.
    EXPECT_THROW(PlimoFigmaScreen::Template("Hud/Shop"), FigmaLayoutError);
    EXPECT_EQ(PlimoFigmaScreen::Template("Hud/Home").children.at(0).name, "x");
}

TEST_F(FigmaTemplateTest, ABrokenOrMissingExportFailsTheScreenNotTheGame) {
    struct Case {
        const char* text;  // null: no export at all
        const char* message;
    };
    for (Case c : {Case{R"({"screens":[{"key":"Hud/Home","ro)", "is not valid JSON"},
                   Case{"<html>", "is not valid JSON"}, Case{"", "is not valid JSON"},
                   Case{"[1, 2]", "is not a JSON object"}, Case{nullptr, "is missing"},
                   Case{R"({"screens":[{"key":"Hud/Home","root":{"name":"n","w":1e25}}]})",
                        "beyond any screen"}}) {
        TempDir root;
        std::filesystem::create_directories(root.Path() / "PlimoLeap" / "Figma");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // screen asks for it.
        if (c.text) std::ofstream(root.Path() / "PlimoLeap" / "Figma" / "Layout.json") << c.text;
        engine::Resources::SetRoot(root.Path());
        // Must follow the change of root. A layout or failure remembered from the previous case
        // would otherwise be used instead of this file.
        PlimoFigmaScreen::ForgetLayout();
        engine::LogCapture log;
        std::unique_ptr<PlimoFigmaScreen> built;
        std::unique_ptr<PlimoFigmaScreen> other;
        LoadScene([&] {
            built = PlimoFigmaScreen::TryBuild("Hud/Home", &MakeCanvas("Canvas")->gameObject(),
                                               engine::Font::Default(), nullptr, nullptr, false);
            other = PlimoFigmaScreen::TryBuild("Hud/Shop", &MakeCanvas("Canvas")->gameObject(),
                                               engine::Font::Default(), nullptr, nullptr, false);
        });
        EXPECT_EQ(built, nullptr);
        EXPECT_EQ(other, nullptr);
        // Said once, however many screens need the export.
        EXPECT_EQ(log.Count(c.message), 1) << (c.text ? c.text : "no export");
        // Counts a phrase shared by the messages whatever the cause, so a second report in
        // different words would be noticed too.
        EXPECT_EQ(log.Count("layout export"), 1) << (c.text ? c.text : "no export");
        // The second screen logged nothing of its own, yet the reason can still be asked for by
        // its key.
        EXPECT_NE(PlimoFigmaScreen::Problem("Hud/Shop").find(c.message), std::string::npos);
        EXPECT_THROW(PlimoFigmaScreen::Template("Hud/Home"), FigmaLayoutError);
        RunFrames(2);  // the game goes on
    }
}

}  // namespace
}  // namespace plimo::test
