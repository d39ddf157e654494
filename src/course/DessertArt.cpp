#include "course/DessertArt.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

namespace plimo {

std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& DessertArt::Cache() {
    static std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> cache;
    return cache;
}

std::shared_ptr<engine::Sprite> DessertArt::Get(const std::string& name) {
    std::shared_ptr<engine::Sprite>& entry = Cache()[name];
    if (!entry) entry = engine::Resources::Load<engine::Sprite>(std::string(Folder) + name);
    return entry;
}

engine::SpriteRenderer* DessertArt::Draw(engine::Transform& parent, std::string objectName,
                                         const std::string& art, float width, int order) {
    engine::GameObject* object =
        engine::GameObject::Create(std::move(objectName), &parent.gameObject());
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingOrder(order);
    Fit(*renderer, art, width);
    return renderer;
}

void DessertArt::Fit(engine::SpriteRenderer& renderer, const std::string& art, float width) {
    std::shared_ptr<engine::Sprite> sprite = Get(art);
    renderer.SetSprite(sprite);
    if (!sprite) return;
    const float bounds = sprite->Bounds().width;
    if (!(bounds > 0)) return;
    const float scale = width / bounds;
    renderer.transform().SetLocalScale({scale, scale});
}

}  // namespace plimo
