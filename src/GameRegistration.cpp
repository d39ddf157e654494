#include "GameRegistration.h"

#include "course/HazardDemo.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "menus/PlimoPrototype.h"
#include "run/PlimoClimbScene.h"
#include "services/GameScenes.h"
#include "services/PlimoAudio.h"
#include "services/PlimoPreferences.h"
#include "ui/FigmaViewer.h"
#include "ui/MotionShowcase.h"
#include "ui/PlimoSplash.h"

namespace plimo {
namespace {

constexpr float kCameraDepth = -10;
constexpr engine::Color kMenuSky{0.55f, 0.8f, 1, 1};

// One menu page: a camera that clears behind the interface and hears the menu's sounds, and the
// menu object showing the page.
void BuildMenu(const char* screen) {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 0, kCameraDepth});
    camera->AddComponent<engine::Camera>()->SetBackgroundColor(kMenuSky);
    camera->AddComponent<engine::AudioListener>();
    engine::GameObject::Create("Plimo Leap menu")->AddComponent<PlimoPrototype>()->ScreenName =
        screen;
}

}  // namespace

void RegisterGame() {
    // The scenes every time: a stand-in put under one of their names gives way to the game's.
    // The five menu pages, each a scene of its own; "PlimoHome" is the first scene.
    for (const PlimoPrototype::PageInfo& page : PlimoPrototype::Pages) {
        engine::SceneManager::Register(page.scene, [screen = page.screen] { BuildMenu(screen); });
    }
    engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
    // The run with one of each hazard on its opening cups.
    engine::SceneManager::Register(HazardDemo::SceneName, HazardDemo::BuildScene);
    // Shows one page of the layout export on its own (see FigmaViewer).
    FigmaViewer::Register();
    // The interface motion on the home page (see MotionShowcase).
    MotionShowcase::Register();

    // The start-up hooks once: they stay for every later boot of the process.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::Engine::AddBootHook(engine::BootStage::AfterFirstSceneLoad, [] { PlimoAudio::Boot(); });
    // The settings of the product's earlier name move over before anything reads them.
    engine::Engine::AddBootHook(engine::BootStage::BeforeFirstSceneLoad,
                                PlimoPreferences::MoveOldKeys);
    engine::Engine::AddBootHook(engine::BootStage::AfterFirstSceneLoad,
                                PlimoPreferences::Initialize);
    engine::Engine::AddBootHook(engine::BootStage::BeforeFirstSceneLoad, PlimoSplash::Reset);
    engine::Engine::AddBootHook(engine::BootStage::AfterFirstSceneLoad, PlimoSplash::Boot);
}

}  // namespace plimo
