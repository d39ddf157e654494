/*
 * Turns the theme's JSON into a PlimoVisualTheme and decides which theme readers get. Parsing
 * starts from a default-built theme and overwrites it field by field, so a sparse asset still
 * yields usable colours and sizes. Current hands out the pointer last given to Use, or the cached
 * asset when that is null. The pointer is shared, so a reader that holds it keeps its theme alive
 * after a switch.
 */
#include "course/PlimoVisualTheme.h"

#include <algorithm>
#include <string_view>

#include "engine/Resources.h"
#include "services/JsonFields.h"

namespace plimo {
namespace {

using nlohmann::json;

// Shared by the whole process without a lock, so Use and Current belong on one thread.
std::shared_ptr<const PlimoVisualTheme> gOverride;

// out is both fallback and result, so it must already hold its default before the call.
void ReadColor(const json& object, std::string_view name, engine::Color& out) {
    out = JsonFields::ColorAt(object, name).value_or(out);
}

}  // namespace

std::shared_ptr<const PlimoVisualTheme> PlimoVisualTheme::Current() {
    if (gOverride) return gOverride;
    // The resource cache keeps the asset, and lets it go with the engine that loaded it.
    return engine::Resources::LoadAsset<PlimoVisualTheme>(ResourcePath);
}

void PlimoVisualTheme::Use(std::shared_ptr<const PlimoVisualTheme> theme) {
    gOverride = std::move(theme);
}

// Named sprites come first, then the ring parts in their order. Duplicates stay: art used in two
// fields is listed twice.
std::vector<PlimoVisualTheme::SpritePtr> PlimoVisualTheme::Sprites() const {
    std::vector<SpritePtr> out;
    for (const SpritePtr& sprite :
         {playerCharacter, ring, playerBody, playerVisor, playerLeg, saw, sawHub, rock, platform,
          ringFront, handSurface, laserEmitter, ringBracket, sawCover, sawLines}) {
        if (sprite) out.push_back(sprite);
    }
    for (const RingPart& part : ringParts) {
        if (part.sprite) out.push_back(part.sprite);
    }
    return out;
}

// Rejects no row: one whose sprite reads as null still becomes a part, which is why Sprites checks
// each part.
std::optional<PlimoVisualTheme::RingPart> PlimoVisualTheme::RingPart::FromJson(const json& json) {
    return RingPart{JsonFields::SpriteAt(json, "sprite"),
                    JsonFields::Vec2At(json, "center").value_or(engine::Vec2{}),
                    JsonFields::Vec2At(json, "size").value_or(engine::Vec2{})};
}

std::optional<PlimoVisualTheme> PlimoVisualTheme::FromJson(const json& json) {
    if (!json.is_object()) return std::nullopt;
    PlimoVisualTheme t;
    t.playerCharacter = JsonFields::SpriteAt(json, "playerCharacter");
    t.ringParts = JsonFields::Rows<RingPart>(json, "ringParts");
    t.ring = JsonFields::SpriteAt(json, "ring");
    t.playerBody = JsonFields::SpriteAt(json, "playerBody");
    t.playerVisor = JsonFields::SpriteAt(json, "playerVisor");
    t.playerLeg = JsonFields::SpriteAt(json, "playerLeg");
    t.saw = JsonFields::SpriteAt(json, "saw");
    t.sawHub = JsonFields::SpriteAt(json, "sawHub");
    t.rock = JsonFields::SpriteAt(json, "rock");
    t.platform = JsonFields::SpriteAt(json, "platform");
    t.ringFront = JsonFields::SpriteAt(json, "ringFront");
    ReadColor(json, "aimColor", t.aimColor);
    // Older assets name the hand's surface art after the gas it once was.
    t.handSurface = JsonFields::SpriteAt(
        json, JsonFields::Has(json, "handSurface") ? "handSurface" : "gasSurface");
    t.laserEmitter = JsonFields::SpriteAt(json, "laserEmitter");
    t.characterSize = JsonFields::Vec2At(json, "characterSize").value_or(t.characterSize);
    // The clamp also covers the fallback: 2 in the JSON becomes 1.5, 0.1 becomes 0.3, and the
    // default 1 passes unchanged.
    t.sawScale =
        std::clamp(JsonFields::Float(json, "sawScale", t.sawScale), MinSawScale, MaxSawScale);
    ReadColor(json, "ringArm", t.ringArm);
    ReadColor(json, "ringArmShine", t.ringArmShine);
    t.ringBracket = JsonFields::SpriteAt(json, "ringBracket");
    t.sawCover = JsonFields::SpriteAt(json, "sawCover");
    t.sawLines = JsonFields::SpriteAt(json, "sawLines");
    ReadColor(json, "sawRail", t.sawRail);
    ReadColor(json, "sawStop", t.sawStop);
    ReadColor(json, "sawStopLight", t.sawStopLight);
    ReadColor(json, "sawShadow", t.sawShadow);
    ReadColor(json, "laserFiring", t.laserFiring);
    ReadColor(json, "laserWarning", t.laserWarning);
    ReadColor(json, "laserEmitterColor", t.laserEmitterColor);
    ReadColor(json, "dropWarning", t.dropWarning);
    ReadColor(json, "gapGuide", t.gapGuide);
    // name is not read from the JSON, so it is still empty here.
    return t;
}

}  // namespace plimo
