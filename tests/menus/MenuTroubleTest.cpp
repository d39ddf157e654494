/*
 * Runs the menus on a resource folder whose layout export is damaged and checks that a player can
 * still start a run or quit. UseExport writes the damaged text into a temporary tree, points
 * Resources at it and makes PlimoFigmaScreen forget its layout; the page opened next then has to
 * cope. With no design to search, the test finds texts and buttons by object name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/UiText.h"
#include "menus/MenuFixture.h"
#include "presentation/GameUiView.h"
#include "services/GameScenes.h"
#include "ui/PlimoFigmaScreen.h"

namespace plimo::test {
namespace {

namespace fs = std::filesystem;

// The menus over a copy of the baked resources whose layout export is broken (the rest are
// links to the baked files).
class MenuTroubleTest : public MenuTest {
  protected:
    // The first call builds the linked tree, and later calls only overwrite Layout.json. The
    // temporary stream closes at the end of its statement, so the file is complete before the root
    // changes and the old layout is forgotten.
    void UseExport(const std::string& text) {
        if (!fs::exists(root_.Path() / "PlimoLeap")) LinkBakedResources();
        std::ofstream(root_.Path() / "PlimoLeap" / "Figma" / "Layout.json") << text;
        engine::Resources::SetRoot(root_.Path());
        PlimoFigmaScreen::ForgetLayout();
    }
    // The folders on the way to Layout.json are made as real directories and only their other
    // entries are linked. Linking PlimoLeap or Figma whole would send the broken text through the
    // link into the baked file.
    void LinkBakedResources() {
        const fs::path baked = PLIMO_BAKED_RESOURCES;
        for (const auto& entry : fs::directory_iterator(baked)) {
            if (entry.path().filename() != "PlimoLeap")
                fs::create_symlink(entry.path(), root_.Path() / entry.path().filename());
        }
        fs::create_directories(root_.Path() / "PlimoLeap" / "Figma");
        for (const auto& entry : fs::directory_iterator(baked / "PlimoLeap")) {
            if (entry.path().filename() != "Figma")
                fs::create_symlink(entry.path(),
                                   root_.Path() / "PlimoLeap" / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(baked / "PlimoLeap" / "Figma")) {
            if (entry.path().stem() != "Layout")
                fs::create_symlink(entry.path(),
                                   root_.Path() / "PlimoLeap" / "Figma" / entry.path().filename());
        }
    }
    void TearDown() override {
        // Drops the broken layout so that it does not stay behind for the next test.
        PlimoFigmaScreen::ForgetLayout();
        MenuTest::TearDown();
    }
    // Returns the first match that is active in the hierarchy, or null; a hidden text of the same
    // name does not count as shown.
    static engine::UiText* TextNamed(std::string_view name) {
        for (engine::UiText* text : engine::Objects::FindAllOfType<engine::UiText>()) {
            if (text->gameObject().Name() == name && text->gameObject().ActiveInHierarchy())
                return text;
        }
        return nullptr;
    }

  private:
    TempDir root_;
};

// A broken export leaves no blank sky: the page says what is wrong (the log once), and its
// start button leads into a run that plays on its plain interface.
TEST_F(MenuTroubleTest, ABrokenExportShowsWhatIsWrongAndStillLeadsIntoARun) {
    // The cases fail at different depths: no text, text cut off inside a key, valid JSON of the
    // wrong kind, and a well-formed node with an impossible height.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"", "is not valid JSON"},
        {R"({"screens":[{"key":"Hud/Home","ro)", "is not valid JSON"},
        {"[1, 2]", "is not a JSON object"},
        {R"({"screens":[{"key":"Hud/Home","root":{"name":"n","h":1e30}}]})", "beyond any screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        UseExport(c.text);
        // Made before the page opens, and anew for each case, so the count of one covers this
        // case's message alone.
        engine::LogCapture log;
        Open(GameScenes::PlimoMenu);
        EXPECT_EQ(Menu().Design(), nullptr);
        ASSERT_NE(TextNamed("Trouble text"), nullptr);
        EXPECT_NE(TextNamed("Trouble text")->GetText().find(c.problem), std::string::npos)
            << TextNamed("Trouble text")->GetText();
        EXPECT_EQ(TextNamed("Trouble title")->GetText(), "화면을 불러오지 못했어요");
        EXPECT_EQ(log.Count(c.problem), 1) << "said once in the log";

        TapObject("Action 게임 시작");
        RunFrames(20);
        EXPECT_EQ(ActiveScene(), GameScenes::PlimoRun);
        EXPECT_EQ(GameUiView::Current(), nullptr) << "the plain interface runs it";
        // The export is still broken here, so this returns to the trouble page to try its quit
        // button.
        ASSERT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoMenu));
        RunFrames(2);
        TapObject("Action 끝내기");
        EXPECT_TRUE(engine::Application::QuitRequested());
        // The case has just requested a quit, and a restarted engine needs its screen size and the
        // game's scenes set again.
        StartEngine(DefaultOptions());  // a fresh run for the next case
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        RegisterGame();
    }
}

}  // namespace
}  // namespace plimo::test
