#pragma once

#include <string>

#include "GameRegistration.h"
#include "engine/Objects.h"
#include "engine/SceneManager.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"
#include "menus/PlimoPrototype.h"
#include "services/PlimoInventory.h"
#include "services/PlimoLanguage.h"

namespace plimo::test {

// Sets the balance to exactly `coins`.
inline void GiveCoins(int coins) {
    PlimoInventory& inventory = PlimoInventory::Current();
    if (inventory.Coins() > coins) inventory.SpendCoins(inventory.Coins() - coins);
    inventory.AddCoins(coins - inventory.Coins());
}

// The game's own menu scenes on a phone-sized screen, driven by mouse taps at the centres of
// what is shown.
class MenuTest : public UiTest {
  protected:
    void SetUp() override {
        engine::EngineOptions options = DefaultOptions();
        options.withAudio = true;
        StartEngine(options);
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        RegisterGame();
        PlimoPrototype::ResetStatics();
        PlimoInventory::Reset();
        PlimoLanguage::Reset();
    }
    void TearDown() override {
        PlimoPrototype::ResetStatics();
        UiTest::TearDown();
    }

    void Open(const char* scene) {
        ASSERT_TRUE(engine::SceneManager::LoadNow(scene));
        RunFrames(2);
    }
    static PlimoPrototype& Menu() {
        auto* menu = engine::Objects::FindFirstOfType<PlimoPrototype>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    static std::string ActiveScene() {
        const engine::Scene* active = engine::SceneManager::Active();
        return active ? std::string(active->Name()) : std::string();
    }
    static engine::Vec2 CentreOf(const engine::RectTransform& rect) {
        const auto corners = rect.WorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    // A mouse click at a screen point, then a few frames for the page to answer.
    void TapAt(engine::Vec2 point) {
        engine::InputDevices* devices = engine::InputDevices::Get();
        devices->Inject(engine::MouseMoveEvent{point});
        devices->Inject(engine::MouseButtonEvent{true});
        RunFrames(1);
        devices->Inject(engine::MouseButtonEvent{false});
        RunFrames(3);
    }
    // Taps the layout entry of this name on the page shown.
    void Tap(std::string_view entry) {
        PlimoFigmaScreen::Entry* e = Menu().Design()->Find(entry);
        ASSERT_NE(e, nullptr) << entry;
        TapAt(CentreOf(*e->rect));
    }
    // Taps the code-built object of this name on the page shown.
    void TapObject(std::string_view name) {
        for (engine::RectTransform* rect :
             engine::Objects::FindAllOfType<engine::RectTransform>()) {
            if (rect->gameObject().Name() == name && rect->gameObject().ActiveInHierarchy()) {
                TapAt(CentreOf(*rect));
                return;
            }
        }
        ADD_FAILURE() << "nothing called " << name;
    }
};

}  // namespace plimo::test
