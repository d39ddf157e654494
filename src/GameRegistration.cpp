#include "GameRegistration.h"

#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "menus/ClimbStarter.h"
#include "run/PlimoClimbScene.h"
#include "services/GameScenes.h"
#include "services/PlimoAudio.h"
#include "services/PlimoPreferences.h"
#include "ui/FigmaViewer.h"

namespace plimo {
namespace {

// Half the height of the sky picture, so a phone-shaped screen shows all of it.
constexpr float kHomeViewHalfHeight = 14.0666667f;
constexpr float kCameraDepth = -10;

void BuildHome() {
    engine::GameObject::Create("Plimo Leap home")->AddComponent<ClimbStarter>();
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 0, kCameraDepth});
    auto* view = camera->AddComponent<engine::Camera>();
    view->SetOrthographicSize(kHomeViewHalfHeight);
    view->SetBackgroundColor(engine::Color::ParseHtml("#8CCCFF").value_or(engine::Color::White()));
    engine::GameObject* sky = engine::GameObject::Create("Backdrop");
    sky->SetLayer(engine::Layers::kBackdrop);
    sky->AddComponent<engine::SpriteRenderer>()->SetSprite(
        engine::Resources::Load<engine::Sprite>("PlimoLeap/Climb/backdrop"));
}

}  // namespace

void RegisterGame() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    // Stands in for the home screen until the menus exist.
    engine::SceneManager::Register(GameScenes::PlimoMenu, BuildHome);

    engine::Engine::AddBootHook(engine::BootStage::AfterFirstSceneLoad, [] { PlimoAudio::Boot(); });
    engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
    // Shows one page of the layout export on its own (see FigmaViewer).
    FigmaViewer::Register();

    // The settings of the product's earlier name move over before anything reads them.
    engine::Engine::AddBootHook(engine::BootStage::BeforeFirstSceneLoad,
                                PlimoPreferences::MoveOldKeys);
    engine::Engine::AddBootHook(engine::BootStage::AfterFirstSceneLoad,
                                PlimoPreferences::Initialize);
}

}  // namespace plimo
