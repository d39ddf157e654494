/*
 * Builds pages of the layout export in a chosen language and checks what they show: the home page
 * by exact texts and sprites, then the pages of the layout by measuring whether their texts fit.
 * Build stores the language preference before it builds the screen inside a scene, so that order
 * has to stay. PlimoLanguage::Reset runs on both sides of a test, which keeps the tests
 * independent of their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiImage.h"
#include "services/PlimoLanguage.h"
#include "ui/PlimoFigmaScreen.h"

namespace plimo::test {
namespace {

// The home page of the game's layout export built in the stored language.
class TranslatedPageTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        PlimoLanguage::Reset();
    }
    void TearDown() override {
        // Mirrors SetUp: the language goes first, while what UiTest::SetUp prepared is still
        // there.
        PlimoLanguage::Reset();
        UiTest::TearDown();
    }
    std::unique_ptr<PlimoFigmaScreen> BuildHome(const char* language) {
        return Build("Hud/Home", language);
    }
    std::unique_ptr<PlimoFigmaScreen> Build(const char* key, const char* language) {
        engine::Prefs::SetString(PlimoLanguage::Key, language);
        auto font = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
        auto bold = engine::Resources::Load<engine::Font>("PlimoLeap/Figma/Bold");
        // Declared outside the lambda, which fills it by reference, so LoadScene has to run the
        // callback before it returns. It stays null when TryBuild gives no screen; the tests
        // assert on that before they use it.
        std::unique_ptr<PlimoFigmaScreen> screen;
        LoadScene([&] {
            screen = PlimoFigmaScreen::TryBuild(key, &MakeCanvas("Canvas")->gameObject(), font,
                                                bold, nullptr, false);
        });
        return screen;
    }
    // The first entry of the layer that carries a text wins; entries without one are passed over.
    static std::string TextIn(PlimoFigmaScreen& screen, std::string_view layer) {
        for (PlimoFigmaScreen::Entry* e : screen.In(layer)) {
            if (e->text) return e->text->GetText();
        }
        return "";
    }
    static std::shared_ptr<engine::Sprite> Image(const char* key) {
        return engine::Resources::Load<engine::Sprite>(
            std::string(PlimoFigmaScreen::kImagesFolder) + key);
    }
};

TEST_F(TranslatedPageTest, EnglishTranslatesTheTextsAndLabelsTheBlankSign) {
    auto screen = BuildHome("en");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextIn(*screen, "btn/게임 시작"), "Play");
    PlimoFigmaScreen::Entry* sign = screen->Find("top/sign");
    ASSERT_NE(sign, nullptr);
    auto* image = dynamic_cast<engine::UiImage*>(sign->graphic.Get());
    ASSERT_NE(image, nullptr);
    // Compares the sprite handles, not the pixels: the screen and the test must get the same
    // loaded object for this key.
    EXPECT_EQ(image->GetSprite(), Image("hud_sign_blank"));
    engine::Transform* label = sign->rect->transform().Find("label 플리모 리프");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject().GetComponent<engine::UiText>()->GetText(), "PLIMO LEAP");
}

TEST_F(TranslatedPageTest, KoreanShowsTheSourceTextsAndTheLetteredSign) {
    auto screen = BuildHome("ko");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextIn(*screen, "btn/게임 시작"), "게임 시작");
    auto* image = dynamic_cast<engine::UiImage*>(screen->Find("top/sign")->graphic.Get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSprite(), Image("hud_sign"));
}

// The box a text must stay inside: its own layer, or the narrower plate it is drawn on (a
// panel or picture behind it that holds its centre, such as a title's cream plate).
float RoomFor(const PlimoFigmaScreen& screen, const PlimoFigmaScreen::Entry& text) {
    // A text at x 100, 300 wide, has its centre at 250. A plate at x 150, 200 wide, drawn before
    // it and holding that centre, cuts the room to 200.
    const PlimoFigmaNode& t = text.Node();
    const float cx = t.x + t.w / 2, cy = t.y + t.h / 2;
    float room = t.w;
    for (const PlimoFigmaScreen::Entry& e : screen.Entries()) {
        // Entries are told apart by address, so the text must be an element of screen.Entries()
        // and not a copy; a copy would never end the loop here.
        if (&e == &text) break;  // only what is drawn before, so behind, the text
        const PlimoFigmaNode& n = e.Node();
        // Shapes lower than the text's size, such as a thin line, cannot be its plate and must not
        // narrow the room.
        if (n.IsText() || !e.graphic || n.h < t.size) continue;
        if (cx < n.x || cx > n.x + n.w || cy < n.y || cy > n.y + n.h) continue;
        room = std::min(room, n.w);
    }
    return room;
}

TEST_F(TranslatedPageTest, EveryTextOfEveryPageFitsItsBoxInEveryLanguage) {
    for (const char* language : {"ko", "en"}) {
        for (const PlimoFigmaPage& page : PlimoFigmaScreen::Layout()->screens) {
            auto screen = Build(page.key.c_str(), language);
            ASSERT_NE(screen, nullptr) << page.key;
            // Overflows are gathered for the whole page and reported together, so one run names
            // them all instead of stopping at the first.
            std::ostringstream overflows;
            for (const PlimoFigmaScreen::Entry& e : screen->Entries()) {
                if (!e.text || e.text->GetText().empty()) continue;
                const float room = RoomFor(*screen, e);
                const float width = e.text->PreferredWidth();
                const float height = e.text->PreferredHeight();
                // Half a unit of slack absorbs rounding: in a room of 200, a width of 200.4 passes
                // and 200.6 does not. The height is held against the text's own box, as RoomFor
                // narrows the width alone.
                if (width > room + 0.5f || height > e.Node().h + 0.5f) {
                    overflows << "\n  " << e.path << " \"" << e.text->GetText() << "\" is " << width
                              << " x " << height << " in " << room << " x " << e.Node().h;
                }
            }
            EXPECT_TRUE(overflows.str().empty()) << language << " " << page.key << overflows.str();
        }
    }
}

}  // namespace
}  // namespace plimo::test
