/*
 * Looks up one named field per call and answers with a fallback, null or an empty result when the
 * field is absent or holds another JSON type. The colour and vector readers share NumbersAt, which
 * checks length and element types before anything is converted, and SpriteAt takes its path
 * through String.
 */
#include "services/JsonFields.h"

#include "engine/Resources.h"
#include "engine/render/Sprite.h"

namespace plimo {
namespace {

// The field as an array of least..most numbers, else null.
const nlohmann::json* NumbersAt(const nlohmann::json& object, std::string_view name, size_t least,
                                size_t most) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_array() || it->size() < least || it->size() > most) {
        return nullptr;
    }
    // One wrong element rejects the whole array, so callers can index and convert without
    // get<float>() throwing on a string.
    for (const nlohmann::json& n : *it) {
        if (!n.is_number()) return nullptr;
    }
    return &*it;
}

}  // namespace

std::string JsonFields::String(const nlohmann::json& object, std::string_view name,
                               std::string_view fallback) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

float JsonFields::Float(const nlohmann::json& object, std::string_view name, float fallback) {
    auto it = object.find(name);
    // is_number accepts integers as well as floats, so 2 and 2.0 read alike, while a quoted "2"
    // gives the fallback.
    if (it == object.end() || !it->is_number()) return fallback;
    return it->get<float>();
}

// True even when the field holds null or the wrong type, so it does not promise that a typed read
// will succeed.
bool JsonFields::Has(const nlohmann::json& object, std::string_view name) {
    return object.find(name) != object.end();
}

std::shared_ptr<engine::Sprite> JsonFields::SpriteAt(const nlohmann::json& object,
                                                     std::string_view name) {
    std::string path = String(object, name);
    if (path.empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>(path);
}

std::optional<engine::Color> JsonFields::ColorAt(const nlohmann::json& object,
                                                 std::string_view name) {
    auto it = object.find(name);
    if (it != object.end() && it->is_string()) {
        return engine::Color::ParseHtml(it->get_ref<const std::string&>());
    }
    const nlohmann::json* c = NumbersAt(object, name, 3, 4);
    if (!c) return std::nullopt;
    // Three numbers give an opaque colour: [1, 0.5, 0] gets alpha 1. Values are passed on without
    // clamping.
    return engine::Color((*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(),
                         c->size() == 4 ? (*c)[3].get<float>() : 1.f);
}

std::optional<engine::Vec2> JsonFields::Vec2At(const nlohmann::json& object,
                                               std::string_view name) {
    const nlohmann::json* v = NumbersAt(object, name, 2, 2);
    if (!v) return std::nullopt;
    return engine::Vec2((*v)[0].get<float>(), (*v)[1].get<float>());
}

std::map<std::string, std::string, std::less<>> JsonFields::StringMembers(
    const nlohmann::json& object) {
    std::map<std::string, std::string, std::less<>> members;
    // items() also walks arrays, with the index as key, so without this test ["a"] would yield a
    // member named "0".
    if (!object.is_object()) return members;
    for (const auto& [key, value] : object.items()) {
        if (value.is_string()) members[key] = value.get<std::string>();
    }
    return members;
}

}  // namespace plimo
