#include <gtest/gtest.h>

#include <memory>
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
        PlimoLanguage::Reset();
        UiTest::TearDown();
    }
    std::unique_ptr<PlimoFigmaScreen> BuildHome(const char* language) {
        engine::Prefs::SetString(PlimoLanguage::Key, language);
        auto font = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
        auto bold = engine::Resources::Load<engine::Font>("PlimoLeap/Figma/Bold");
        std::unique_ptr<PlimoFigmaScreen> screen;
        LoadScene([&] {
            screen = PlimoFigmaScreen::TryBuild("Hud/Home", &MakeCanvas("Canvas")->gameObject(),
                                                font, bold, nullptr, false);
        });
        return screen;
    }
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

}  // namespace
}  // namespace plimo::test
