#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "EngineFixture.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Font.h"
#include "presentation/PlimoClimb.h"
#include "run/RunModifiers.h"
#include "services/GameTables.h"
#include "services/PlimoLanguage.h"
#include "ui/PlimoFigmaScreen.h"

namespace plimo::test {
namespace {

namespace fs = std::filesystem;

bool HasHangul(const std::string& text) {
    // Hangul syllables are three bytes in UTF-8: EA B0 80 .. ED 9E A3.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0xEA && b <= 0xED) return true;
    }
    return false;
}

std::string Unescape(const std::string& literal) {
    std::string out;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] == '\\' && i + 1 < literal.size()) {
            char next = literal[++i];
            out += next == 'n' ? '\n' : next;
        } else {
            out += literal[i];
        }
    }
    return out;
}

// The format items of a text ("{0}", "{1:N0}"), so a translation keeps every argument.
std::multiset<std::string> FormatItems(const std::string& text) {
    static const std::regex item(R"(\{\d+[^}]*\})");
    std::multiset<std::string> items;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item);
         it != std::sregex_iterator(); ++it) {
        items.insert(it->str());
    }
    return items;
}

struct SourceTexts {
    std::map<std::string, std::string> keyed;  // gameplay text key -> Korean fallback
    std::set<std::string> korean;              // Korean strings translated by the tables' ui
};

// The code without its line comments, so a Korean word quoted in a comment is not taken for a
// text the game shows.
std::string WithoutComments(const std::string& code) {
    std::string out;
    bool quoted = false;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '"' && (i == 0 || code[i - 1] != '\\')) quoted = !quoted;
        if (!quoted && code.compare(i, 2, "//") == 0) {
            while (i < code.size() && code[i] != '\n')
                ++i;
        }
        if (i < code.size()) out += code[i];
        if (code[i] == '\n') quoted = false;
    }
    return out;
}

// What the game's code asks the tables for: keyed texts with their Korean fallbacks, and the
// Korean strings it hands to the calls that translate them (the language lookups, the screens'
// text setters, the popups and toasts).
SourceTexts Scan() {
    static const std::regex keyed(
        R"re((?:GameTables::Text|\bT)\(\s*"([a-z0-9_]+)"\s*,\s*"((?:[^"\\]|\\.)*)")re");
    static const std::regex translating(
        R"re(\b(?:T|Format|Ask|Show|Pill|PillAbove|Words|SetText|Text|TextIn)\()re");
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    // Layer names and paths ("btn/게임 시작") name layers; they are not shown.
    static const std::regex layerPath(R"re(^[^\s/]+/)re");
    SourceTexts found;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PLIMO_SOURCE_DIR) / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string code = WithoutComments(buffer.str());
        for (auto it = std::sregex_iterator(code.begin(), code.end(), keyed);
             it != std::sregex_iterator(); ++it) {
            found.keyed[(*it)[1]] = Unescape((*it)[2]);
        }
        std::stringstream statements(std::regex_replace(code, keyed, ""));
        for (std::string statement; std::getline(statements, statement, ';');) {
            if (!std::regex_search(statement, translating)) continue;
            for (auto it = std::sregex_iterator(statement.begin(), statement.end(), literal);
                 it != std::sregex_iterator(); ++it) {
                std::string text = Unescape((*it)[1]);
                if (HasHangul(text) && !std::regex_search(text, layerPath))
                    found.korean.insert(text);
            }
        }
    }
    return found;
}

const SourceTexts& ScanSources() {
    static const SourceTexts found = Scan();
    return found;
}

class LanguageTablesTest : public EngineTest {
  protected:
    void SetUp() override {
        StartEngine(DefaultOptions());
        PlimoLanguage::Reset();
    }
    void TearDown() override {
        PlimoLanguage::Reset();
        EngineTest::TearDown();
    }

    // Every gameplay text the run can show, by key, in Korean: the climb texts, the data
    // tables' texts and the fallbacks written at the calls.
    std::map<std::string, std::string> GameplayTexts() {
        std::map<std::string, std::string> texts = ScanSources().keyed;
        if (auto db = GameTables::Database()) {
            for (const TextRow& row : db->texts)
                texts[row.key] = row.value;
        }
        auto climb = engine::Resources::LoadJson(PlimoClimb::TextsPath);
        EXPECT_TRUE(climb && climb->is_object());
        if (climb && climb->is_object()) {
            for (const auto& [key, value] : climb->items())
                texts[key] = value.get<std::string>();
        }
        std::erase_if(texts, [](const auto& text) { return !HasHangul(text.second); });
        return texts;
    }
    // Every Korean interface string the game translates through the tables' ui: the layout
    // export's texts, the labels over its art, and the strings the code hands to the lookups.
    std::set<std::string> InterfaceTexts() {
        std::set<std::string> texts = ScanSources().korean;
        texts.insert(RunModifiers::DebuffReason);
        std::function<void(const PlimoFigmaNode&)> walk = [&](const PlimoFigmaNode& node) {
            texts.insert(node.text);
            for (const PlimoFigmaNode& child : node.children)
                walk(child);
        };
        for (const PlimoFigmaPage& page : PlimoFigmaScreen::Layout()->screens)
            walk(page.root);
        for (const auto& [code, table] : PlimoLanguage::Tables()) {
            for (const auto& [asset, labels] : table.art) {
                for (const auto& label : labels)
                    texts.insert(label.ko);
            }
        }
        std::erase_if(texts, [](const std::string& text) { return !HasHangul(text); });
        return texts;
    }
};

TEST_F(LanguageTablesTest, EveryTextTheGameShowsHasATranslationInEveryTable) {
    const auto gameplay = GameplayTexts();
    const auto interface = InterfaceTexts();
    ASSERT_FALSE(gameplay.empty());
    ASSERT_GE(PlimoLanguage::Tables().size(), 1u);
    for (const auto& [code, table] : PlimoLanguage::Tables()) {
        SCOPED_TRACE(code);
        for (const auto& [key, korean] : gameplay) {
            auto it = table.texts.find(key);
            if (it == table.texts.end()) {
                ADD_FAILURE() << "no text for " << key << " (" << korean << ")";
                continue;
            }
            EXPECT_FALSE(HasHangul(it->second)) << key;
            EXPECT_EQ(FormatItems(it->second), FormatItems(korean)) << key;
        }
        for (const std::string& korean : interface) {
            auto it = table.ui.find(korean);
            if (it == table.ui.end()) {
                ADD_FAILURE() << "no translation of \"" << korean << "\"";
                continue;
            }
            EXPECT_EQ(FormatItems(it->second), FormatItems(korean)) << korean;
        }
    }
}

TEST_F(LanguageTablesTest, TheShippedFontsDrawEveryKoreanAndTranslatedText) {
    // The fallback face that every text refits to must draw all of them; the display and bold
    // faces are checked through the coverage file the build writes.
    auto regular = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
    auto bold = PlimoLanguage::Bold();
    ASSERT_TRUE(regular && bold);
    std::vector<std::string> texts;
    for (const auto& [key, korean] : GameplayTexts())
        texts.push_back(korean);
    for (const std::string& korean : InterfaceTexts())
        texts.push_back(korean);
    for (const auto& [code, table] : PlimoLanguage::Tables()) {
        for (const auto& [key, value] : table.texts)
            texts.push_back(value);
        for (const auto& [korean, value] : table.ui)
            texts.push_back(value);
    }
    for (const std::string& text : texts) {
        EXPECT_TRUE(PlimoLanguage::Draws(regular.get(), text)) << text;
        EXPECT_TRUE(PlimoLanguage::Draws(bold.get(), text)) << text;
    }
}

TEST_F(LanguageTablesTest, EveryLabelledArtHasABlankVariantAndLabelsInsideIt) {
    for (const auto& [code, table] : PlimoLanguage::Tables()) {
        for (const auto& [asset, labels] : table.art) {
            SCOPED_TRACE(code + " " + asset);
            EXPECT_TRUE(engine::Resources::Resolve(
                std::string(PlimoFigmaScreen::kImagesFolder) + asset + PlimoLanguage::BlankSuffix,
                {".png"}));
            for (const auto& label : labels) {
                EXPECT_TRUE(label.x >= 0 && label.y >= 0 && label.x + label.w <= 1 &&
                            label.y + label.h <= 1)
                    << label.ko;
            }
        }
    }
}

TEST_F(LanguageTablesTest, EnglishIsListedAfterKorean) {
    auto all = PlimoLanguage::All();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].code, "ko");
    EXPECT_EQ(all[1].code, "en");
    EXPECT_EQ(all[1].name, "English");
}

}  // namespace
}  // namespace plimo::test
