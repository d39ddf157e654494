/*
 * Creates a named child object and places its rectangle from the parent's top-left corner, with y
 * counted downwards.
 */
#include "ui/DesignRect.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace plimo {

engine::RectTransform* DesignRect::Make(const std::string& name, engine::GameObject* parent,
                                        float x, float y, float w, float h) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto& rt = engine::RectTransform::Of(*o);
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({w, h});
    // Anchored positions grow upwards, so y = 50 is set as -50.
    rt.SetAnchoredPosition({x, -y});
    return &rt;
}

}  // namespace plimo
