#pragma once

#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiFixture.h"
#include "ui/PlimoFigmaScreen.h"

namespace plimo::test {

// A UI test that builds screens from a small inline export instead of the game's.
class FigmaTest : public UiTest {
  protected:
    void TearDown() override {
        PlimoFigmaScreen::ForgetLayout();
        UiTest::TearDown();
    }

    // Uses an export of one page "P" whose root holds the given children (JSON objects).
    static void UsePage(const std::string& children, const std::string& key = "P") {
        PlimoFigmaScreen::UseLayout(PlimoFigmaLayout::Parse(
            R"({"screens":[{"key":")" + key +
                R"(","root":{"name":"page","x":0,"y":0,"w":390,"h":844,"children":[)" + children +
                "]}}]}",
            "test"));
    }

    // A plain white layout sprite of w x h pixels under the key, without touching the disk.
    static void FakeArt(const std::string& key, int w, int h) {
        auto t = engine::Texture::Create(w, h);
        t->Fill(engine::Color::White());
        t->Apply();
        auto sprite = engine::Sprite::Create(
            t, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 100);
        engine::Resources::Store(typeid(engine::Sprite),
                                 std::string(PlimoFigmaScreen::kImagesFolder) + key, sprite);
    }

    // Builds page `key` under a fresh canvas (scene loaded at once).
    PlimoFigmaScreen& Build(const std::string& key = "P", bool overlay = false) {
        LoadScene([&] {
            engine::Canvas* canvas = MakeCanvas("Canvas");
            screen = std::make_unique<PlimoFigmaScreen>(
                key, &canvas->gameObject(), engine::Font::Default(), nullptr,
                [this](std::string_view kind) { sounds += std::string(kind) + ";"; }, overlay);
        });
        return *screen;
    }

    std::unique_ptr<PlimoFigmaScreen> screen;
    std::string sounds;
};

}  // namespace plimo::test
