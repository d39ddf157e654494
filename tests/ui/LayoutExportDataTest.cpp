// The committed layout export and its art: that they are what the generator writes, and that
// every page holds the layers and sprites the screens look up by name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace plimo::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Points into the source tree, so the committed files are tested and not copies made by a build.
const fs::path kFigma = fs::path(PLIMO_SOURCE_DIR) / "resources" / "PlimoLeap" / "Figma";

// Parses without exceptions: a missing or malformed file gives a discarded value, which
// is_discarded() reports.
json LoadExport() {
    std::ifstream in(kFigma / "Layout.json");
    return json::parse(in, nullptr, false);
}

// Art counts as present only when the drawing and its sprite data both exist under the key.
bool HasArt(const std::string& key) {
    const fs::path images = kFigma / "Images";
    return fs::exists(images / (key + ".svg")) && fs::exists(images / (key + ".sprite.json"));
}

// Returns a pointer into doc, so the document must outlive it, or null when no screen has the key.
// A document without screens, or a matching screen without a root, throws from at().
const json* Page(const json& doc, const std::string& key) {
    for (const json& screen : doc.at("screens")) {
        if (screen.value("key", "") == key) return &screen.at("root");
    }
    return nullptr;
}

// Visits a node before its children. The depth is counted from the value the caller gives for the
// first node.
void Walk(const json& node, int depth, const std::function<void(const json&, int)>& visit) {
    visit(node, depth);
    // The check comes first because operator[] on a const json must not be used with a key that is
    // absent.
    if (node.contains("children")) {
        for (const json& child : node["children"])
            Walk(child, depth + 1, visit);
    }
}

// Runs the generator in its check mode and takes exit status 0 as agreement, so a hand edit that
// the generator does not reproduce fails here. Without python3 the test is skipped and not failed.
TEST(LayoutExportData, CommittedFilesAreTheGeneratorsOutput) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 not found";
    }
    const std::string command =
        "python3 \"" +
        (fs::path(PLIMO_SOURCE_DIR) / "tools" / "layout" / "make_layout.py").string() +
        "\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0)
        << "resources/PlimoLeap/Figma differs from tools/layout/make_layout.py's output";
}

TEST(LayoutExportData, EveryPageHoldsTheLayersItsScreenLooksUp) {
    const json doc = LoadExport();
    ASSERT_FALSE(doc.is_discarded());
    const std::vector<std::string> menu = {"background",  "top/coins",      "coin-icon",
                                           "coin-text",   "home-indicator", "counter",
                                           "bottom/menu", "cupcake"};
    // Adds the layers that the menu pages share, and the back button where wanted. The names are
    // taken by value, so the caller's list stays as it was. For the themes page that makes 6 + 8 +
    // 1 = 15 names.
    auto with = [&](std::vector<std::string> names, bool back) {
        names.insert(names.end(), menu.begin(), menu.end());
        if (back) names.push_back("btn/back");
        return names;
    };
    std::vector<std::string> themes = {"theme-check", "btn/적용하기"};
    for (int i = 0; i < 4; ++i)
        themes.push_back("theme/" + std::to_string(i));
    std::vector<std::string> shop;
    for (int i = 0; i < 3; ++i) {
        shop.push_back("tab/" + std::to_string(i));
        shop.push_back("row/" + std::to_string(i));
    }
    // A page lists what it must have; further layers are allowed. Pause and result do not go
    // through with(), so the shared layers are not asked of them, and home passes false because no
    // back button is required there.
    const std::map<std::string, std::vector<std::string>> pages = {
        {"Hud/Home", with({"plimo", "top/sign", "best-value", "record", "btn/게임 시작", "btn/테마",
                           "btn/플리모", "btn/상점", "btn/설정"},
                          false)},
        {"Hud/Themes", with(themes, true)},
        {"Hud/Plimos",
         with({"plimo-preview", "plimo-name", "list", "list-view", "equip-label", "btn/equip"},
              true)},
        // The shop's row list runs to the bottom edge: no tray below it.
        {"Hud/Shop",
         [&] {
             std::vector<std::string> names = with(shop, true);
             std::erase(names, "bottom/menu");
             return names;
         }()},
        {"Hud/Settings",
         with({"setting/0", "setting/1", "setting/2", "setting/3", "plimo", "btn/확인"}, true)},
        {"Hud/Pause",
         {"dim", "pause-popup", "btn/계속하기", "btn/메인으로", "btn/설정", "pause-plimo"}},
        {"Hud/Result",
         {"dim", "result-bg", "receipt", "result-plimo", "height-value", "row-value/0",
          "row-value/1", "row-value/2", "row-value/3", "btn/한 번 더", "btn/메인으로"}},
    };
    for (const auto& [key, names] : pages) {
        const json* root = Page(doc, key);
        ASSERT_NE(root, nullptr) << key;
        std::set<std::string> found;
        // Names from the whole tree go into one set, so depth and repeats do not matter here.
        Walk(*root, 0, [&](const json& n, int) { found.insert(n.value("name", "")); });
        for (const std::string& name : names)
            EXPECT_TRUE(found.count(name)) << key << " lacks " << name;
    }
}

// Parts of a row or a card are looked up among that node's descendants.
TEST(LayoutExportData, RowsAndCardsHoldTheirParts) {
    const json doc = LoadExport();
    ASSERT_FALSE(doc.is_discarded());
    struct Case {
        const char* page;
        std::string node;
        std::vector<std::string> parts;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 4; ++i) {
        cases.push_back({"Hud/Themes",
                         "theme/" + std::to_string(i),
                         {"theme-card", "theme-card-off", "theme-art"}});
        // Settings 0 and 1 are sliders, 2 and 3 toggles, and each kind is asked for its own parts.
        cases.push_back(
            {"Hud/Settings", "setting/" + std::to_string(i),
             i < 2 ? std::vector<std::string>{"slider-track", "slider-fill", "slider-knob"}
                   : std::vector<std::string>{"toggle-on", "toggle-off", "btn/toggle"}});
    }
    for (int i = 0; i < 3; ++i) {
        cases.push_back(
            {"Hud/Shop", "tab/" + std::to_string(i), {"tab-on", "tab-off", "tab-label"}});
        cases.push_back({"Hud/Shop",
                         "row/" + std::to_string(i),
                         {"row-icon", "row-name", "row-owned", "owned-text", "btn/row-buy",
                          "buy-price", "buy-coin"}});
    }
    cases.push_back({"Hud/Pause", "pause-popup", {"btn/계속하기", "btn/메인으로", "btn/설정"}});
    for (const Case& c : cases) {
        const json* root = Page(doc, c.page);
        ASSERT_NE(root, nullptr) << c.page;
        std::set<std::string> parts;
        Walk(*root, 0, [&](const json& n, int) {
            if (n.value("name", "") == c.node) {
                // The walk starts at the children, so the node's own name does not count as a
                // part. A missing node leaves the set empty, and then each of its parts is
                // reported.
                for (const json& child : n.value("children", json::array()))
                    Walk(child, 0, [&](const json& d, int) { parts.insert(d.value("name", "")); });
            }
        });
        for (const std::string& part : c.parts)
            EXPECT_TRUE(parts.count(part)) << c.node << " lacks " << part;
    }
}

// The shop's list starts at y 404 and its template rows sit at a 107.52 pitch from y 416.
TEST(LayoutExportData, ShopRowsSitOnTheListPitch) {
    const json doc = LoadExport();
    const json* shop = Page(doc, "Hud/Shop");
    ASSERT_NE(shop, nullptr);
    for (int i = 0; i < 3; ++i) {
        bool seen = false;
        // Looks at direct children only, so a row nested in another layer is reported as not seen.
        for (const json& n : shop->at("children")) {
            if (n.value("name", "") != "row/" + std::to_string(i)) continue;
            seen = true;
            // The rows are expected at 416, 523.52 and 631.04, and the limit of 838 leaves the
            // last one at most 206.96 of height.
            EXPECT_NEAR(n.value("y", 0.0), 416 + 107.52 * i, 0.01);
            EXPECT_LE(n.value("y", 0.0) + n.value("h", 0.0), 838.0);
        }
        EXPECT_TRUE(seen) << "row/" << i << " is not a top-level layer";
    }
}

// Rules the builder and the re-layout rely on, checked over every node of every page.
TEST(LayoutExportData, NodesFollowTheBuildersRules) {
    const json doc = LoadExport();
    ASSERT_FALSE(doc.is_discarded());
    for (const json& screen : doc.at("screens")) {
        const std::string key = screen.value("key", "");
        Walk(screen.at("root"), 0, [&](const json& n, int depth) {
            const std::string where = key + " " + n.value("name", "");
            for (const char* field : {"top", "bottom", "border"}) {
                if (n.contains(field)) {
                    // Three or four entries are allowed. A plain number has size 1 and null has
                    // size 0 in this library, so those are caught as well.
                    const std::size_t size = n[field].size();
                    EXPECT_TRUE(size == 3 || size == 4) << where << " " << field;
                }
            }
            const std::string asset = n.value("asset", "");
            if (!asset.empty()) {
                EXPECT_TRUE(HasArt(asset)) << where << " names missing art " << asset;
                // A node with both art and children needs ax and ay equal to its x and y. An
                // absent value reads as 0 on either side, so leaving out ax is accepted only where
                // x is 0 or also absent.
                if (n.contains("children")) {
                    EXPECT_EQ(n.value("ax", 0.0), n.value("x", 0.0)) << where;
                    EXPECT_EQ(n.value("ay", 0.0), n.value("y", 0.0)) << where;
                }
            }
            // A shadow is built as a sibling layer; on a top-level layer the re-layout would
            // move it by its own name, away from the layer it belongs to.
            if (depth == 1) {
                // Depth 1 is a direct child of the page's root, since the walk starts the root at
                // 0.
                EXPECT_FALSE(n.contains("shadows")) << where;
            }
            if (n.value("type", "") == "TEXT") {
                // A text without a size reads as 0 and fails too.
                EXPECT_GE(n.value("size", 0.0), 12.0) << where;
            }
        });
    }
}

TEST(LayoutExportData, ArtTheCodeLoadsByKeyExists) {
    std::vector<std::string> keys = {
        "hud_play_heart_full", "hud_play_heart_empty", "hud_revive_panel",
        "hud_revive_heart",    "hud_revive_coins",     "hud_coin_x",
        "hud_revive_btn_blue", "hud_revive_btn_cream", "hud_record_panel",
        "hud_record_trophy",   "card_popup_panel",     "card_refresh_icon",
        "card_check_sweet",    "card_check_grumpy",    "card_radio_sweet",
        "card_radio_grumpy",   "hud_sign_blank",       "hud_logo",
        "hud_theme_lock",      "hud_list_bg",          "hud_pcard_bg",
        "hud_check_small",     "hud_language",         "2_17"};
    for (const char* look : {"goggle", "ribbon", "headphone", "cap", "star"})
        keys.push_back(std::string("hud_plimo_") + look);
    const char* themes[] = {"strawberry", "choco", "mint", "night"};
    for (int t = 0; t < 4; ++t) {
        keys.push_back(std::string("hud_theme_") + themes[t]);
        keys.push_back(std::string("hud_dessert_") + themes[t]);
        // The first theme uses the plain names: strawberry gives hud_bg and hud_bg_blank, choco
        // gives hud_bg_choco and hud_bg_choco_blank. The hud_theme_ and hud_dessert_ keys carry
        // the theme's name for strawberry too.
        const std::string suffix = t == 0 ? "" : std::string("_") + themes[t];
        for (const char* art : {"hud_bg", "hud_counter", "hud_bottom_menu"}) {
            keys.push_back(art + suffix);
            keys.push_back(art + suffix + "_blank");
        }
    }
    // 24 fixed keys, 5 looks and 8 for each of the 4 themes make 61. EXPECT goes on after a
    // failure, so one run lists everything that is missing.
    for (const std::string& key : keys)
        EXPECT_TRUE(HasArt(key)) << key;
}

}  // namespace
}  // namespace plimo::test
