/*
 * Loads pictures by name and shows them at a wanted world width. Draw makes the object and leaves
 * picture and scale to Fit, which finds the picture through Get.
 */
#include "course/DessertArt.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

namespace plimo {

std::shared_ptr<engine::Sprite> DessertArt::Get(const std::string& name) {
    return engine::Resources::Load<engine::Sprite>(std::string(Folder) + name);
}

void DessertArt::LoadCourseArt() {
    for (const char* art : CourseArt)
        Get(art);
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
    // Without a picture there is no width to divide by, so the scale stays as it was.
    if (!sprite) return;
    const float bounds = sprite->Bounds().width;
    // Written as a negation so that a NaN width stops here too, along with zero.
    if (!(bounds > 0)) return;
    const float scale = width / bounds;
    renderer.transform().SetLocalScale({scale, scale});
}

}  // namespace plimo
