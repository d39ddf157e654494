#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/render/Sprite.h"

namespace plimo {

// The run's art and colours: cup and ring art, the creature's sprite and size, the aim colour,
// hazard colours and hazard sprites. Read from "PlimoLeap/Climb/PlimoTheme"; the presentation
// may put a themed copy in force for the menu theme the player picked.
struct PlimoVisualTheme {
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // One piece of a ring's art, placed in design pixels of the ring's 46-pixel drawing.
    struct RingPart {
        SpritePtr sprite;
        engine::Vec2 center;
        engine::Vec2 size;

        static std::optional<RingPart> FromJson(const nlohmann::json& json);
    };

    static constexpr const char* ResourcePath = "PlimoLeap/Climb/PlimoTheme";
    // The asset's name: the last part of its path.
    static constexpr std::string_view AssetName =
        std::string_view(ResourcePath).substr(std::string_view(ResourcePath).rfind('/') + 1);
    // The creature's world size, also when there is no theme at all.
    static constexpr engine::Vec2 DefaultCharacterSize{0.9f, 1.7f};

    // Empty for the asset; a themed copy is called after it with its theme key in brackets.
    std::string name;
    SpritePtr playerCharacter;
    std::vector<RingPart> ringParts;
    SpritePtr ring;
    SpritePtr playerBody;
    SpritePtr playerVisor;
    SpritePtr playerLeg;
    SpritePtr saw;
    SpritePtr sawHub;
    SpritePtr rock;
    SpritePtr platform;
    SpritePtr ringFront;
    engine::Color aimColor{0.7647059f, 0.36862746f, 0.15686275f, 1};
    SpritePtr handSurface;
    SpritePtr laserEmitter;
    engine::Vec2 characterSize = DefaultCharacterSize;
    float sawScale = 1;
    engine::Color ringArm{0.22745098f, 0.2509804f, 0.2784314f, 1};
    engine::Color ringArmShine{1, 1, 1, 0.84f};
    SpritePtr ringBracket;
    SpritePtr sawCover;
    SpritePtr sawLines;
    engine::Color sawRail{0.2f, 0.27f, 0.23f, 1};
    engine::Color sawStop{0.23f, 0.3f, 0.25f, 1};
    engine::Color sawStopLight{0.82f, 0.54f, 0.23f, 1};
    engine::Color sawShadow{0.02f, 0.035f, 0.025f, 0.65f};
    engine::Color laserFiring{1, 0.18f, 0.12f, 1};
    engine::Color laserWarning{1, 0.62f, 0.2f, 1};
    engine::Color laserEmitterColor{0.65f, 0.15f, 0.12f, 1};
    engine::Color dropWarning{0.8745098f, 0.37254903f, 0.40392157f, 0.8235294f};
    engine::Color gapGuide{0.9490196f, 0.7607843f, 0.1882353f, 1};

    static constexpr float MinSawScale = 0.3f;
    static constexpr float MaxSawScale = 1.5f;

    // The theme in force: the override when one is set, else the asset (loaded on first use
    // and kept); null when neither exists, and every reader then uses its own colours.
    static std::shared_ptr<const PlimoVisualTheme> Current();
    // Puts a theme in force over the asset; null goes back to the asset.
    static void Use(std::shared_ptr<const PlimoVisualTheme> theme);

    // Every sprite of the theme (the ring parts' too), nulls left out.
    std::vector<SpritePtr> Sprites() const;

    // Sprites are resource paths, colours "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1, sizes and
    // points [x, y]. A field that is missing or unreadable keeps its default.
    static std::optional<PlimoVisualTheme> FromJson(const nlohmann::json& json);
};

}  // namespace plimo
