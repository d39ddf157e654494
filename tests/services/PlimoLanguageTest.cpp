/*
 * Checks how Korean source texts, fonts and lettered art turn into the player's language. A test
 * writes its language tables, font coverage and climb texts into a temporary resources folder,
 * starts the engine on it with a language code in Prefs, and then asks PlimoLanguage for words,
 * fonts or labels. The later tests build scene objects and measure what was laid on them. Tables
 * and texts are held in static state, so it is reset around each test and again after each engine
 * start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SettingsFile.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiText.h"
#include "presentation/PlimoClimb.h"
#include "services/GameTables.h"
#include "services/PlimoLanguage.h"
#include "ui/PlimoArtLabel.h"
#include "ui/PlimoCrispText.h"
#include "ui/PlimoFakeBold.h"

namespace plimo::test {
namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// Entries under "ui" are keyed by the Korean text itself, those under "texts" by an id, and those
// under "art" by the name of the picture. Label areas are fractions of the picture, with x and y
// at the area's top left corner: x 0.2 with w 0.6 is centred on 0.5. The empty translation and the
// {1} in the cards entry are there for the edge cases of the lookup test.
constexpr const char* English = R"({
  "name": "English", "order": 2,
  "ui": { "시작": "Start", "빈칸": "", "{0}층": "Floor {0}", "{0}장": "{1} cards" },
  "texts": { "ui_floor": "Floor {0}" },
  "art": {
    "hud_btn_start": [ { "ko": "시작", "color": "white", "x": 0.2, "y": 0.5, "w": 0.6, "h": 0.4 } ],
    "sign": [ { "ko": "시작", "color": "#ff0000", "x": 0.1, "y": 0.5, "w": 0.1, "h": 0.2 },
              { "ko": "빈칸", "x": 0.4, "y": 0.52, "w": 0.1, "h": 0.2 } ]
  }
})";
// A second language that knows fewer words, sorts first by order, and borrows the art.
constexpr const char* Japanese = R"({ "name": "日本語", "order": 1, "ui": { "{0}층": "{0}階" } })";

// Resources of one test: language tables, coverage and climb texts as given, and the baked
// fonts linked in.
class PlimoLanguageTest : public EngineTest {
  protected:
    // Starts no engine: a test first writes its files and then calls Start().
    void SetUp() override { ResetAll(); }
    void TearDown() override {
        ResetAll();
        EngineTest::TearDown();
    }
    static void ResetAll() {
        PlimoLanguage::Reset();
        PlimoClimb::ResetClimbTexts();
        GameTables::Reset();
    }
    // Replaces a file that is already there, which the coverage test uses to swap its ranges
    // halfway.
    void Write(const std::string& path, const std::string& text) {
        fs::path file = root_.Path() / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void LinkBakedFonts() {
        for (const char* font :
             {"PlimoLeap/Korean.ttf", "PlimoLeap/Figma/Bold.ttf", "PlimoLeap/Fonts/Jua.ttf"}) {
            fs::path target = root_.Path() / font;
            // The folders are real and just the font files are links, so a Coverage.json written
            // beside them lands in the temporary folder and not among the baked resources.
            fs::create_directories(target.parent_path());
            // Throws if the link exists already, so LinkBakedFonts() can run once per test.
            fs::create_symlink(fs::path(PLIMO_BAKED_RESOURCES) / font, target);
        }
    }
    void Start(const std::string& language = PlimoLanguage::Korean) {
        engine::EngineOptions options = DefaultOptions();
        options.resourcesDir = root_.Path();
        StartEngine(options);
        // Drops tables and texts read before this start, so they are read again from the new
        // resources folder.
        ResetAll();
        // Goes straight to Prefs and not through PlimoLanguage::Set, which stores "ko" for a code
        // without a table. That lets a test begin with "fr" or "xx" as the stored choice.
        Prefs::SetString(PlimoLanguage::Key, language);
    }
    void StartWithTables(const std::string& language) {
        Write("PlimoLeap/Lang/en.json", English);
        Write("PlimoLeap/Lang/ja.json", Japanese);
        Start(language);
    }
    // The test framework builds a new fixture object for each test, so each one begins with its
    // own folder and sees no tables of another.
    TempDir root_;
};

TEST_F(PlimoLanguageTest, LookupsFollowTheStoredLanguageAndFallBackToTheKorean) {
    StartWithTables("ko");
    struct Case {
        const char* language;
        const char* korean;
        const char* expected;
    } cases[] = {
        {"ko", "시작", "시작"}, {"en", "시작", "Start"},  {"en", "없는 말", "없는 말"},
        {"en", "빈칸", ""},     {"en", "", ""},           {"ja", "시작", "시작"},
        {"fr", "시작", "시작"}, {"en", "3 / 3", "3 / 3"},
    };
    // Changing the stored code is enough, with no reset between cases, so the lookup must follow
    // the setting at each call. An empty translation counts as one and gives "", while a word the
    // table lacks comes back in Korean.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.korean);
        Prefs::SetString(PlimoLanguage::Key, c.language);
        EXPECT_EQ(PlimoLanguage::T(c.korean), c.expected);
    }

    struct FormatCase {
        const char* language;
        const char* pattern;
        const char* expected;
    } formats[] = {
        {"ko", "{0}층", "12층"},
        {"en", "{0}층", "Floor 12"},
        {"ja", "{0}층", "12階"},
        // A translation that asks for an argument the call does not give comes back as it is.
        {"en", "{0}장", "{1} cards"},
    };
    for (const FormatCase& c : formats) {
        SCOPED_TRACE(std::string(c.language) + " " + c.pattern);
        Prefs::SetString(PlimoLanguage::Key, c.language);
        // The pattern is translated first and filled afterwards: in English "{0}층" becomes "Floor
        // {0}" and then "Floor 12".
        EXPECT_EQ(PlimoLanguage::Format(c.pattern, 12), c.expected);
    }
}

TEST_F(PlimoLanguageTest, AStoredLanguageWithoutATableReadsAsKoreanAndIsLoggedOnce) {
    StartWithTables("fr");
    // Opened before the first lookup, which is where the absent table is noticed. The calls below
    // all meet the same unknown code, and one line is expected for them together.
    engine::LogCapture log;
    EXPECT_EQ(PlimoLanguage::Code(), "ko");
    EXPECT_TRUE(PlimoLanguage::IsKorean());
    EXPECT_EQ(PlimoLanguage::Current(), nullptr);
    EXPECT_EQ(PlimoLanguage::T("시작"), "시작");
    EXPECT_EQ(PlimoLanguage::ArtKey("sign"), "sign");
    EXPECT_EQ(log.Count("'fr'"), 1);

    Prefs::SetString(PlimoLanguage::Key, "en");
    // "sign" has labels in the English table, so its picture without lettering is used, named with
    // "_blank". "logo" has none and keeps its name.
    EXPECT_EQ(PlimoLanguage::ArtKey("sign"), "sign_blank");
    EXPECT_EQ(PlimoLanguage::ArtKey("logo"), "logo");
    // Asked twice on purpose: a word without a translation is logged the first time only.
    PlimoLanguage::T("없는 말");
    PlimoLanguage::T("없는 말");
    EXPECT_EQ(log.Count("없는 말"), 1);
}

TEST_F(PlimoLanguageTest, TheListHasKoreanFirstThenTheTablesByOrderAndCode) {
    Write("PlimoLeap/Lang/de.json", R"({ "order": 2 })");
    // A table for "ko" must not replace the built-in entry: Korean appears once, first, and under
    // its own name.
    Write("PlimoLeap/Lang/ko.json", R"({ "name": "Korean again" })");
    StartWithTables("ko");
    std::vector<std::string> codes, names;
    for (const auto& language : PlimoLanguage::All()) {
        codes.push_back(language.code);
        names.push_back(language.name);
    }
    // Japanese has order 1. German and English share order 2, so their codes decide and "de" comes
    // before "en".
    EXPECT_EQ(codes, (std::vector<std::string>{"ko", "ja", "de", "en"}));
    // A table without a name goes by its code.
    EXPECT_EQ(names, (std::vector<std::string>{"한국어", "日本語", "de", "English"}));
    EXPECT_EQ(PlimoLanguage::NameOf("en"), "English");
    EXPECT_EQ(PlimoLanguage::NameOf("ko"), "한국어");
    EXPECT_EQ(PlimoLanguage::NameOf("xx"), "xx");
    // The first table with labels lends them to the tables that have none.
    EXPECT_EQ(PlimoLanguage::Tables().at("ja").art.size(), 2u);
}

TEST_F(PlimoLanguageTest, BrokenTablesAreSkippedAndTheRestStillLoad) {
    Write("PlimoLeap/Lang/en.json", English);
    // Cut off in the middle, so it does not parse, while the next one parses but is a list and not
    // an object. Neither becomes a table.
    Write("PlimoLeap/Lang/xx.json", "{ \"ui\": { \"시작\": ");
    Write("PlimoLeap/Lang/yy.json", "[\"not\", \"a\", \"table\"]");
    // Valid JSON with wrong types inside. The table stays, its bad fields are dropped one by one,
    // and the word "끝" still translates.
    Write("PlimoLeap/Lang/zz.json",
          R"({ "name": 5, "order": "first", "ui": { "시작": 7, "끝": "End" }, "art": [1] })");
    engine::LogCapture log;
    Start("xx");
    EXPECT_EQ(PlimoLanguage::Code(), "ko");
    EXPECT_EQ(PlimoLanguage::T("시작"), "시작");
    Prefs::SetString(PlimoLanguage::Key, "zz");
    // Fields of the wrong type read as absent; the right ones still count.
    EXPECT_EQ(PlimoLanguage::NameOf("zz"), "zz");
    EXPECT_EQ(PlimoLanguage::T("시작"), "시작");
    EXPECT_EQ(PlimoLanguage::T("끝"), "End");
    // "en" and "zz" remain. Korean is not counted, as it has no table.
    EXPECT_EQ(PlimoLanguage::Tables().size(), 2u);
    // At least one line and not exactly one, because "xx" is the stored language as well as a
    // broken file and may be mentioned for both reasons.
    EXPECT_GE(log.Count("xx"), 1);
    EXPECT_GE(log.Count("yy"), 1);
}

TEST_F(PlimoLanguageTest, WithoutALanguageFolderKoreanIsTheOnlyLanguage) {
    // The stored choice is English, but no table was written, so Korean is all that can be
    // offered.
    Start("en");
    EXPECT_EQ(PlimoLanguage::All().size(), 1u);
    EXPECT_EQ(PlimoLanguage::T("시작"), "시작");
    EXPECT_EQ(PlimoLanguage::Texts(std::nullopt), std::nullopt);
    // Nor any climb texts: the run keeps the texts written at its calls.
    PlimoClimb::UseClimbTexts();
    // With no text under the id, the pattern given in the call is filled instead: "{0}층" with 2
    // gives "2층".
    EXPECT_EQ(GameTables::Text("ui_floor", "{0}층", 2), "2층");
}

TEST_F(PlimoLanguageTest, SetStoresTheChoiceAndLaysTheGameplayTextsOverTheRun) {
    // TextsPath is a resource name without an extension, so the file on disk needs ".json" added.
    Write(PlimoClimb::TextsPath + std::string(".json"),
          R"({ "ui_floor": "{0}층", "ui_pause": "일시정지" })");
    StartWithTables("ko");
    PlimoClimb::UseClimbTexts();
    // The "?" fallback would show if the id were not found, so "3층" proves that the text came from
    // the climb file.
    EXPECT_EQ(GameTables::Text("ui_floor", "?", 3), "3층");

    // Set alone has to lay the English gameplay texts over the Korean ones; UseClimbTexts is not
    // called again. The choice is read back from the file, so it must be saved at once.
    PlimoLanguage::Set("en");
    EXPECT_EQ(SettingsFile::Read(Prefs::File())[PlimoLanguage::Key], "en");
    EXPECT_EQ(GameTables::Text("ui_floor", "?", 3), "Floor 3");
    // A key the language leaves out keeps its Korean text.
    EXPECT_EQ(GameTables::Text("ui_pause", "?"), "일시정지");

    // A code without a table is stored as "ko", and the English texts laid over the run are taken
    // off again.
    PlimoLanguage::Set("fr");
    EXPECT_EQ(SettingsFile::Read(Prefs::File())[PlimoLanguage::Key], "ko");
    EXPECT_EQ(GameTables::Text("ui_floor", "?", 3), "3층");
}

// Coverage in the file's form: printable ASCII and the Hangul syllables for "Korean".
constexpr const char* Coverage =
    R"({ "Korean": [[32, 126], [44032, 55203]], "Jua": [[32, 126]], "Bold": [[32, 126], [44032, 55203]] })";

TEST_F(PlimoLanguageTest, DrawsReadsTheCoverageAndFallsBackToTheFontsOwnGlyphs) {
    LinkBakedFonts();
    Write("PlimoLeap/Fonts/Coverage.json", Coverage);
    Start();
    auto korean = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
    auto jua = engine::Resources::Load<engine::Font>("PlimoLeap/Fonts/Jua");
    ASSERT_TRUE(korean && jua);
    // The line break is code 10, outside both listed ranges, and still passes: it needs no glyph.
    EXPECT_TRUE(PlimoLanguage::Draws(korean.get(), "Floor 3 층\n"));
    // The é is code 233, between the two ranges, and one character that is not covered makes the
    // whole text fail.
    EXPECT_FALSE(PlimoLanguage::Draws(korean.get(), "café"));
    EXPECT_FALSE(PlimoLanguage::Draws(korean.get(), "~ ~ \U0001F600"));
    EXPECT_TRUE(PlimoLanguage::Draws(jua.get(), "12 / 40"));
    // The coverage gives Jua only 32 to 126, so the Hangul syllable fails while the digits before
    // it would pass.
    EXPECT_FALSE(PlimoLanguage::Draws(jua.get(), "12층"));
    EXPECT_FALSE(PlimoLanguage::Draws(nullptr, "a"));

    // A font the coverage does not list answers for itself.
    Write("PlimoLeap/Fonts/Coverage.json", R"({ "Other": [[32, 126]] })");
    // Both resets are needed for the new file to be seen: one drops the coverage PlimoLanguage has
    // read, the other the cached resource. The font is loaded again afterwards.
    PlimoLanguage::Reset();
    engine::Resources::ClearCache();
    korean = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
    EXPECT_TRUE(PlimoLanguage::Draws(korean.get(), "Floor 3 층"));
    EXPECT_FALSE(PlimoLanguage::Draws(korean.get(), "\U0001F600"));
}

TEST_F(PlimoLanguageTest, FitFontSwitchesToTheFirstFontThatDrawsTheText) {
    LinkBakedFonts();
    Write("PlimoLeap/Fonts/Coverage.json", Coverage);
    Start();
    auto jua = engine::Resources::Load<engine::Font>("PlimoLeap/Fonts/Jua");
    auto korean = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
    // An empty scene, so that there is somewhere to create the text object.
    LoadScene([] {});
    auto* text = engine::GameObject::Create("t")->AddComponent<engine::UiText>();
    struct Case {
        std::shared_ptr<engine::Font> font;
        const char* text;
        std::string expected;
    } cases[] = {
        {jua, "Floor 12", "Jua"},    // the display face draws Latin and digits itself
        {jua, "12층", "Bold"},       // a heavy face stays heavy
        {korean, "12층", "Korean"},  // drawn already
        {korean, "é", "Korean"},     // nothing draws it: the font stays
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All cases share one text component, and FitFont may have changed its font in the case
        // before, so the starting font is set each time.
        text->SetFont(c.font);
        text->SetText(c.text);
        PlimoLanguage::FitFont(*text);
        EXPECT_EQ(text->GetFont()->Name(), c.expected);
    }
    // Only the é case finds no font, so one line is expected from the four fits.
    EXPECT_EQ(log.Count("no font draws"), 1);
}

TEST_F(PlimoLanguageTest, ALanguagesOwnFontIsTriedFirst) {
    LinkBakedFonts();
    Write("PlimoLeap/Fonts/Coverage.json", Coverage);
    Write("PlimoLeap/Lang/en.json", R"({ "font": "PlimoLeap/Korean" })");
    Start("en");
    LoadScene([] {});
    auto* text = engine::GameObject::Create("t")->AddComponent<engine::UiText>();
    text->SetFont(engine::Resources::Load<engine::Font>("PlimoLeap/Fonts/Jua"));
    // Jua cannot draw the syllable, so a switch is due. Bold would be chosen without a language
    // font, as in the test above; here the table's Korean font goes before it.
    text->SetText("12층");
    PlimoLanguage::FitFont(*text);
    EXPECT_EQ(text->GetFont()->Name(), "Korean");
    EXPECT_EQ(PlimoLanguage::LanguageFont(), text->GetFont());
    // The display lettering stays heavy in a face without a bold cut, thickened once.
    EXPECT_NE(text->gameObject().GetComponent<PlimoFakeBold>(), nullptr);
    // Fitting a second time must leave things as they are, since the component added by the first
    // call is still on the object.
    PlimoLanguage::FitFont(*text);
    EXPECT_EQ(text->gameObject().GetComponents<PlimoFakeBold>().size(), 1u);
}

TEST_F(PlimoLanguageTest, LabelsOnOneRowShareTheRowAndButtonsMaySpillALittle) {
    using Label = PlimoLanguage::ArtLabel;
    // Two narrow labels 0.3 apart: each may take half the distance less a gap.
    std::vector<Label> row{{"가", "", 0.2f, 0.5f, 0.05f, 0.1f},
                           {"나", "", 0.5f, 0.52f, 0.05f, 0.1f}};
    // The centres are 0.225 and 0.525, so half of the 0.3 between them less a gap of 0.01 gives
    // 0.14. Tops at 0.5 and 0.52 still count as one row. The limit for art edges would leave the
    // first label 0.105, so here the neighbour decides and not the edge.
    EXPECT_NEAR(PlimoLanguage::LabelHalfWidth(row, 0, false), 0.14f, 1e-5f);
    EXPECT_NEAR(PlimoLanguage::LabelHalfWidth(row, 1, false), 0.14f, 1e-5f);
    // A label wider than that keeps its own width.
    row[0].w = 0.4f;
    // Half of its own 0.4 is 0.2. Its centre is now 0.4, only 0.125 from its neighbour's, so
    // sharing would leave about 0.05 and the larger value wins.
    EXPECT_NEAR(PlimoLanguage::LabelHalfWidth(row, 0, false), 0.2f, 1e-5f);

    // The area is centred on 0.4, which is 0.28 from the left limit and 0.48 from the right; the
    // nearer one counts. As a button it gets its own half width of 0.1 plus 0.02.
    std::vector<Label> alone{{"가", "", 0.3f, 0.5f, 0.2f, 0.3f}};
    // Art keeps clear of its edges (0.12 and 0.88); a button may run 0.02 past its area.
    EXPECT_NEAR(PlimoLanguage::LabelHalfWidth(alone, 0, false), 0.28f, 1e-5f);
    EXPECT_NEAR(PlimoLanguage::LabelHalfWidth(alone, 0, true), 0.12f, 1e-5f);

    struct SizeCase {
        float pixels;
        const char* text;
        int expected;
    } sizes[] = {{20, "Start", 23}, {20, "시작", 20}, {2.5f, "시작", 8}, {22.5f, "시작", 22}};
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlimoLanguage::LabelStartSize(c.pixels, c.text), c.expected);
    }
}

TEST_F(PlimoLanguageTest, LabelArtLaysTranslatedLabelsOverTheBlankArt) {
    LinkBakedFonts();
    Write("PlimoLeap/Lang/en.json", English);
    Start("en");
    LoadScene([] {});
    auto font = engine::Resources::Load<engine::Font>("PlimoLeap/Fonts/Jua");

    auto* button = engine::GameObject::Create("button");
    auto& buttonRect = engine::RectTransform::Of(*button);
    // 200 and 50 are the size at which the art is drawn; the fractions in the table are scaled by
    // them.
    PlimoLanguage::LabelArt("hud_btn_start", buttonRect, 200, 50, font);
    // The child is named after the Korean word and not its translation, so it is found under the
    // same name in each language.
    auto* label = engine::GameObject::Find("button/label 시작");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<engine::UiText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "Start");
    // A label that took touches would keep them from the button underneath.
    EXPECT_FALSE(text->RaycastTarget());
    EXPECT_EQ(text->FontSize(), 23);  // 0.4 x 50 x 1.13
    EXPECT_EQ(text->GetColor(), engine::Color::White());
    EXPECT_NE(label->GetComponent<engine::Shadow>(), nullptr);
    EXPECT_NE(label->GetComponent<PlimoCrispText>(), nullptr);
    EXPECT_NE(label->GetComponent<PlimoArtLabel>(), nullptr);
    // A button's label may spill 0.02 of the art past its area: 0.64 x 200 wide; the box is
    // twice the area's height, centred on the area.
    auto& rect = engine::RectTransform::Of(*label);
    EXPECT_NEAR(rect.SizeDelta().x, 128, 1e-3f);
    EXPECT_NEAR(rect.SizeDelta().y, 40, 1e-3f);
    // The area's centre is at 0.5 x 200 = 100, and half of the 128 width to the left of it is 36.
    EXPECT_NEAR(rect.AnchoredPosition().x, 36, 1e-3f);
    // The area's centre lies 0.7 x 50 = 35 below the top, and half of the 40 height above that is
    // 15. Downwards is negative.
    EXPECT_NEAR(rect.AnchoredPosition().y, -15, 1e-3f);

    // A sign with two labels far too narrow for their words shrinks both to one size, never
    // below 6.
    auto* sign = engine::GameObject::Create("sign");
    // At 40 wide, each label may take 2 x 0.14 x 40 = 11.2, far less than "Start" needs at its
    // starting size of 23.
    PlimoLanguage::LabelArt("sign", engine::RectTransform::Of(*sign), 40, 100, font);
    auto* first = engine::GameObject::Find("sign/label 시작")->GetComponent<engine::UiText>();
    // This word translates to an empty text, yet it gets a label object and takes the size its
    // neighbour was shrunk to.
    auto* second = engine::GameObject::Find("sign/label 빈칸")->GetComponent<engine::UiText>();
    EXPECT_EQ(first->FontSize(), 6);
    EXPECT_EQ(second->FontSize(), 6);
    EXPECT_EQ(first->GetColor(), engine::Color(1, 0, 0, 1));

    // Korean draws the art as it is.
    Prefs::SetString(PlimoLanguage::Key, "ko");
    auto* plain = engine::GameObject::Create("plain");
    PlimoLanguage::LabelArt("hud_btn_start", engine::RectTransform::Of(*plain), 200, 50, font);
    // No child at all, not even an empty label, since the Korean art carries its own lettering.
    EXPECT_EQ(plain->transform().ChildCount(), 0);
}

}  // namespace
}  // namespace plimo::test
