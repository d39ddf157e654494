#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class UiImage;
}  // namespace engine

namespace plimo {

// Plays a creature's idle loop wherever its still sprite is shown: each frame after the
// updates, an image or sprite renderer on this object that shows a frame of an idle pack is
// switched to the pack's frame for the current unscaled time, so every idle creature breathes
// in step. Showing a sprite of no pack stops it.
class PlimoIdle : public engine::Component {
  public:
    static constexpr const char* Folder = "PlimoLeap/Climb/Idle/";

    // The pack's data file, read by field name.
    struct Info {
        int frames = 16;
        float frameSeconds = 0.075f;
        float restWidth = 1;  // the still pose's width as a share of the frame width

        // Missing or unreadable fields (or a document that is not JSON) keep the defaults.
        static Info Parse(std::string_view text);
    };

    static constexpr float MinFrameSeconds = 0.02f;
    static constexpr float MinRestWidth = 0.1f;

    struct Pack {
        std::vector<std::shared_ptr<engine::Sprite>> frames;  // at least one
        float frameSeconds = 0.075f;
        float restWidth = 1;

        int IndexAt(double time) const;
        const std::shared_ptr<engine::Sprite>& Now() const;
        const std::shared_ptr<engine::Sprite>& Rest() const { return frames.front(); }
    };
    using PackPtr = std::shared_ptr<const Pack>;

    // The folder of a creature's frames; none for an unknown creature.
    static std::optional<std::string> FolderOf(std::string_view plimoId);
    // The idle pack of a creature, or none (no data file or a missing frame; remembered).
    static PackPtr For(std::string_view plimoId);
    static PackPtr ForFolder(const std::string& folder);
    // Starts decoding every creature's frames in the background, for the pages to come.
    static void PrefetchAll();
    // The pack that has `sprite` among its frames, or none.
    static PackPtr Of(const engine::Sprite* sprite);
    // Lets go of the packs that nothing shows or holds now (the creatures of a page that went);
    // they load again when asked for.
    static void LetGoOfUnshown();
    // Adds the idle player to the target's object unless it has one.
    static PlimoIdle* Watch(engine::GameObject* target);

    void OnCreate() override;
    void OnLateUpdate() override;

  private:
    static PackPtr Load(const std::string& folder);

    static inline std::unordered_map<const engine::Sprite*, std::weak_ptr<const Pack>> owners_;

    engine::Ref<engine::UiImage> image_;
    engine::Ref<engine::SpriteRenderer> sprite_;
};

}  // namespace plimo
