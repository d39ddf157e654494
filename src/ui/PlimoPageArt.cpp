#include "ui/PlimoPageArt.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiImage.h"

namespace plimo {

void PlimoPageArt::Add(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite || !sprite->GetTexture()) return;
    const std::shared_ptr<engine::Texture>& texture = sprite->GetTexture();
    if (std::find(textures_.begin(), textures_.end(), texture) == textures_.end())
        textures_.push_back(texture);
    if (wanted_ == false) texture->Unload();
}

void PlimoPageArt::AddLarge(const engine::GameObject& page) {
    for (engine::UiImage* image : page.GetComponentsInChildren<engine::UiImage>(true)) {
        const std::shared_ptr<engine::Sprite>& sprite = image->GetSprite();
        const engine::Texture* texture = sprite ? sprite->GetTexture().get() : nullptr;
        if (texture && texture->FromFile() && texture->Width() * texture->Height() >= LargePixels)
            Add(sprite);
    }
}

void PlimoPageArt::Want(bool soon) {
    if (wanted_ == soon) return;
    wanted_ = soon;
    for (const auto& texture : textures_) {
        if (soon) {
            texture->LoadAhead();
        } else {
            texture->Unload();
        }
    }
}

bool PlimoPageArt::Loaded() const {
    return std::all_of(textures_.begin(), textures_.end(),
                       [](const auto& texture) { return texture->Loaded(); });
}

}  // namespace plimo
