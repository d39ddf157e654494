/*
 * Builds the root of a layer and runs the end of its life. Make returns it invisible: the caller
 * adds the content, raises the group's alpha to 1 and then awaits HoldThenFade, which neither sets
 * that starting alpha nor destroys the layer.
 */
#include "ui/PlimoOverlay.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

namespace plimo {

engine::GameObject* PlimoOverlay::Make(const std::string& name, int sortOrder, bool takesTouches) {
    engine::GameObject* root = engine::GameObject::Create(name);
    engine::SceneManager::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortOrder(sortOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({FrameWidth, FrameHeight});
    scaler->SetMatchWidthOrHeight(0);
    if (takesTouches) root->AddComponent<engine::GraphicRaycaster>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    if (!takesTouches) {
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
    canvas->Refresh();
    return root;
}

engine::Routine PlimoOverlay::HoldThenFade(engine::Ref<engine::CanvasGroup> group, float hold,
                                           float fade) {
    co_await engine::WaitRealSeconds{hold};
    // The loop ends once t reaches `fade`, so the last alpha written is still above 0 and the
    // caller has to remove the layer. A zero `fade` skips the loop and with it the division.
    for (float t = 0; t < fade; t += engine::Time::UnscaledDelta()) {
        if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(1 - t / fade);
        co_await engine::NextFrame{};
    }
}

}  // namespace plimo
