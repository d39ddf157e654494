/*
 * Builds the pages listed by PageLayers from the game's real export, with its real fonts and
 * sprites, and checks that the expected layers exist and that image layers have something to draw.
 * The layout is forgotten before and after a test, so the real export is read here and does not
 * leak into tests that use a small inline one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PageLayers.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiFixture.h"
#include "services/PlimoViewport.h"
#include "ui/FigmaViewer.h"
#include "ui/PlimoFigmaScreen.h"

namespace plimo::test {
namespace {

// The game's own layout export, built page by page as the game builds it.
class FigmaPagesTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        PlimoFigmaScreen::ForgetLayout();
    }
    void TearDown() override {
        PlimoFigmaScreen::ForgetLayout();
        UiTest::TearDown();
    }
};

TEST_F(FigmaPagesTest, EveryPageBuildsWithEveryLayerAndSprite) {
    auto font = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
    auto bold = engine::Resources::Load<engine::Font>("PlimoLeap/Figma/Bold");
    ASSERT_NE(font, nullptr);
    // Keeps the two page lists the same length, so a page added to the viewer alone is noticed.
    ASSERT_EQ(PageLayers().size(), FigmaViewer::kPages.size());
    for (const auto& [key, names] : PageLayers()) {
        engine::LogCapture log;
        std::unique_ptr<PlimoFigmaScreen> screen;
        LoadScene([&] {
            screen = PlimoFigmaScreen::TryBuild(key, &MakeCanvas("Canvas")->gameObject(), font,
                                                bold, nullptr, FigmaViewer::IsOverlayPage(key));
        });
        ASSERT_NE(screen, nullptr) << key;
        for (const std::string& name : names)
            EXPECT_NE(screen->Find(name), nullptr) << key << " lacks " << name;
        EXPECT_EQ(log.Count("Missing Figma sprite"), 0) << key;
        // Every image layer draws its sprite.
        for (const PlimoFigmaScreen::Entry& e : screen->Entries()) {
            if (e.Node().IsImage()) {
                EXPECT_TRUE(e.graphic->Enabled()) << key << " " << e.path;
            }
        }
        // Nothing is asserted afterwards: this shows that the re-layout runs through on real
        // pages.
        screen->ApplyViewport(PlimoViewport({1080, 2400}, {0, 0, 1080, 2400}));
    }
}

}  // namespace
}  // namespace plimo::test
