#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
class Texture;
}  // namespace engine

namespace plimo {

// The large pictures only one page of a scene shows (a page-sized background, a panel): let go
// while the page is shut and cannot open soon, and read again in the background as soon as it
// may, so that they are in before it shows without taking memory the rest of the time.
class PlimoPageArt {
  public:
    // A picture of at least this many pixels counts as large.
    static constexpr int LargePixels = 512 * 512;

    // While a scene is built: the pictures of `shown`, let go earlier, are read with the scene;
    // those of `others` that nothing of `shown` uses are let go (the scene never shows them).
    static void HoldOnly(const std::vector<std::shared_ptr<engine::Sprite>>& shown,
                         const std::vector<std::shared_ptr<engine::Sprite>>& others);

    void Add(const std::shared_ptr<engine::Sprite>& sprite);
    // The large pictures of the page's images (hidden ones too) that no image elsewhere under
    // `around` shows; nothing else of the scene may show them later either.
    void AddLarge(const engine::GameObject& page, const engine::GameObject& around);
    // Called every frame with whether the page is open or may open soon; only a change does
    // anything.
    void Want(bool soon);
    // Every picture is at hand (here, in the renderer, or read and waiting).
    bool Loaded() const;
    bool Empty() const { return textures_.empty(); }

  private:
    std::vector<std::shared_ptr<engine::Texture>> textures_;
    std::optional<bool> wanted_;
};

}  // namespace plimo
