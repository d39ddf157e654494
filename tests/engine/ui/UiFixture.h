#pragma once

#include <string>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace plimo::test {

// An engine on a 390 x 844 screen (one pixel per design unit at scale 1) with helpers that
// build canvases and top-left anchored rectangles the way the game's screens do.
class UiTest : public EngineTest {
  protected:
    static constexpr int kScreenWidth = 390;
    static constexpr int kScreenHeight = 844;

    void SetUp() override {
        StartEngine(DefaultOptions());
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
    }

    static engine::Canvas* MakeCanvas(const std::string& name, int sortOrder = 0, float scale = 1,
                                      bool raycaster = true) {
        engine::GameObject* o = engine::GameObject::Create(name);
        auto* canvas = o->AddComponent<engine::Canvas>();
        canvas->SetSortOrder(sortOrder);
        canvas->SetScaleFactor(scale);
        if (raycaster) o->AddComponent<engine::GraphicRaycaster>();
        canvas->Refresh();
        return canvas;
    }

    // A rectangle at (x, y) from its parent's top left (y down), w x h, pivot top left.
    static engine::RectTransform* Node(const std::string& name, engine::GameObject* parent, float x,
                                       float y, float w, float h) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        auto& rt = engine::RectTransform::Of(*o);
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({w, h});
        rt.SetAnchoredPosition({x, -y});
        return &rt;
    }
    // The name of the topmost UI object under a screen point ("" for none).
    static std::string TopHitAt(engine::Vec2 screenPoint) {
        auto hits = engine::EventSystem::RaycastAll(screenPoint);
        return hits.empty() ? std::string() : hits.front().gameObject->Name();
    }
    static engine::RectTransform* Node(const std::string& name, engine::Canvas* parent, float x,
                                       float y, float w, float h) {
        return Node(name, &parent->gameObject(), x, y, w, h);
    }
};

}  // namespace plimo::test
