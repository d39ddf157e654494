#include "course/PlimoVisualTheme.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/Resources.h"
#include "services/JsonFields.h"

namespace plimo {
namespace {

using engine::Color;
using engine::Vec2;
using nlohmann::json;
using SpritePtr = PlimoVisualTheme::SpritePtr;

std::shared_ptr<const PlimoVisualTheme> gCurrent;
std::shared_ptr<const PlimoVisualTheme> gOverride;

const json* Field(const json& object, std::string_view name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

SpritePtr SpriteAt(const json* value) {
    if (!value || !value->is_string()) return nullptr;
    const std::string& path = value->get_ref<const std::string&>();
    if (path.empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>(path);
}

void ReadSprite(const json& object, std::string_view name, SpritePtr& out) {
    if (const json* value = Field(object, name)) out = SpriteAt(value);
}

bool NumbersIn(const json& value, size_t least, size_t most) {
    if (!value.is_array() || value.size() < least || value.size() > most) return false;
    for (const json& n : value) {
        if (!n.is_number()) return false;
    }
    return true;
}

void ReadColor(const json& object, std::string_view name, Color& out) {
    const json* value = Field(object, name);
    if (!value) return;
    if (value->is_string()) {
        if (std::optional<Color> parsed = Color::ParseHtml(value->get_ref<const std::string&>())) {
            out = *parsed;
        }
        return;
    }
    if (!NumbersIn(*value, 3, 4)) return;
    out = Color((*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
                value->size() == 4 ? (*value)[3].get<float>() : 1.f);
}

std::optional<Vec2> VecAt(const json* value) {
    if (!value || !NumbersIn(*value, 2, 2)) return std::nullopt;
    return Vec2((*value)[0].get<float>(), (*value)[1].get<float>());
}

void ReadVec(const json& object, std::string_view name, Vec2& out) {
    if (std::optional<Vec2> v = VecAt(Field(object, name))) out = *v;
}

std::vector<PlimoVisualTheme::RingPart> ReadRingParts(const json& object) {
    std::vector<PlimoVisualTheme::RingPart> parts;
    const json* list = Field(object, "ringParts");
    if (!list || !list->is_array()) return parts;
    for (const json& entry : *list) {
        if (!entry.is_object()) continue;
        PlimoVisualTheme::RingPart part;
        part.sprite = SpriteAt(Field(entry, "sprite"));
        part.center = VecAt(Field(entry, "center")).value_or(Vec2{});
        part.size = VecAt(Field(entry, "size")).value_or(Vec2{});
        parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace

std::shared_ptr<const PlimoVisualTheme> PlimoVisualTheme::Current() {
    if (gOverride) return gOverride;
    if (!gCurrent) gCurrent = engine::Resources::LoadAsset<PlimoVisualTheme>(ResourcePath);
    return gCurrent;
}

void PlimoVisualTheme::Use(std::shared_ptr<const PlimoVisualTheme> theme) {
    gOverride = std::move(theme);
}

std::optional<PlimoVisualTheme> PlimoVisualTheme::FromJson(const json& json) {
    if (!json.is_object()) return std::nullopt;
    PlimoVisualTheme t;
    ReadSprite(json, "playerCharacter", t.playerCharacter);
    t.ringParts = ReadRingParts(json);
    ReadSprite(json, "ring", t.ring);
    ReadSprite(json, "playerBody", t.playerBody);
    ReadSprite(json, "playerVisor", t.playerVisor);
    ReadSprite(json, "playerLeg", t.playerLeg);
    ReadSprite(json, "saw", t.saw);
    ReadSprite(json, "sawHub", t.sawHub);
    ReadSprite(json, "rock", t.rock);
    ReadSprite(json, "platform", t.platform);
    ReadSprite(json, "ringFront", t.ringFront);
    ReadColor(json, "aimColor", t.aimColor);
    // Older assets name the hand's surface art after the gas it once was.
    ReadSprite(json, "gasSurface", t.handSurface);
    ReadSprite(json, "handSurface", t.handSurface);
    ReadSprite(json, "laserEmitter", t.laserEmitter);
    ReadVec(json, "characterSize", t.characterSize);
    t.sawScale =
        std::clamp(JsonFields::Float(json, "sawScale", t.sawScale), MinSawScale, MaxSawScale);
    ReadColor(json, "ringArm", t.ringArm);
    ReadColor(json, "ringArmShine", t.ringArmShine);
    ReadSprite(json, "ringBracket", t.ringBracket);
    ReadSprite(json, "sawCover", t.sawCover);
    ReadSprite(json, "sawLines", t.sawLines);
    ReadColor(json, "sawRail", t.sawRail);
    ReadColor(json, "sawStop", t.sawStop);
    ReadColor(json, "sawStopLight", t.sawStopLight);
    ReadColor(json, "sawShadow", t.sawShadow);
    ReadColor(json, "laserFiring", t.laserFiring);
    ReadColor(json, "laserWarning", t.laserWarning);
    ReadColor(json, "laserEmitterColor", t.laserEmitterColor);
    ReadColor(json, "dropWarning", t.dropWarning);
    ReadColor(json, "gapGuide", t.gapGuide);
    return t;
}

}  // namespace plimo
