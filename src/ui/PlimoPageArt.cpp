/*
 * Decides when textures are in memory. HoldOnly settles it once for lists of sprites, while an
 * instance gathers a page's textures through Add or AddLarge and then loads or unloads them
 * together as Want changes. The unit is the texture, not the sprite, so sprites sharing one count
 * once.
 */
#include "ui/PlimoPageArt.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiImage.h"

namespace plimo {

void PlimoPageArt::HoldOnly(const std::vector<std::shared_ptr<engine::Sprite>>& shown,
                            const std::vector<std::shared_ptr<engine::Sprite>>& others) {
    std::vector<const engine::Texture*> kept;
    for (const auto& sprite : shown) {
        if (!sprite || !sprite->GetTexture()) continue;
        engine::ResourceLoader<engine::Texture>::Reused(sprite->GetTexture());
        kept.push_back(sprite->GetTexture().get());
    }
    // Needs the complete `kept` list: a sprite here may share its texture with a shown one, and
    // unloading that would take the shown picture away too.
    for (const auto& sprite : others) {
        if (!sprite || !sprite->GetTexture()) continue;
        if (std::find(kept.begin(), kept.end(), sprite->GetTexture().get()) == kept.end())
            sprite->GetTexture()->Unload();
    }
}

void PlimoPageArt::Add(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite || !sprite->GetTexture()) return;
    const std::shared_ptr<engine::Texture>& texture = sprite->GetTexture();
    if (std::find(textures_.begin(), textures_.end(), texture) == textures_.end())
        textures_.push_back(texture);
    // True only after Want(false). Before the first Want the optional is empty, which does not
    // equal false, so the texture is left as it is.
    if (wanted_ == false) texture->Unload();
}

void PlimoPageArt::AddLarge(const engine::GameObject& page, const engine::GameObject& around) {
    const auto textureOf = [](const engine::UiImage* image) -> const engine::Texture* {
        const std::shared_ptr<engine::Sprite>& sprite = image->GetSprite();
        return sprite ? sprite->GetTexture().get() : nullptr;
    };
    const std::vector<engine::UiImage*> own = page.GetComponentsInChildren<engine::UiImage>(true);
    std::vector<const engine::Texture*> elsewhere;
    for (const engine::UiImage* image : around.GetComponentsInChildren<engine::UiImage>(true)) {
        // `around` may contain the page itself, so the page's own images are left out; otherwise
        // they would rule out their own textures.
        if (std::find(own.begin(), own.end(), image) == own.end())
            elsewhere.push_back(textureOf(image));
    }
    for (const engine::UiImage* image : own) {
        const engine::Texture* texture = textureOf(image);
        // The area counts, not the sides: 1024 x 256 is exactly LargePixels and qualifies, 500 x
        // 500 does not.
        if (texture && texture->FromFile() && texture->Width() * texture->Height() >= LargePixels &&
            std::find(elsewhere.begin(), elsewhere.end(), texture) == elsewhere.end())
            Add(image->GetSprite());
    }
}

void PlimoPageArt::Want(bool soon) {
    // An empty `wanted_` equals neither value, so the first call acts even when it passes false.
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
    // With no textures this is true, so a page without large pictures has nothing to wait for.
    return std::all_of(textures_.begin(), textures_.end(),
                       [](const auto& texture) { return texture->Loaded(); });
}

}  // namespace plimo
