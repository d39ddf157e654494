/*
 * Copies typed fields of a JSON object into the caller's variables. Each read writes only after
 * the value has passed its checks, so bad input can't leave a half-written result.
 */
#include "ui/FigmaJson.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace plimo {
namespace {

const nlohmann::json* Field(const nlohmann::json& object, std::string_view name) {
    // find gives end() for a value that is not an object too, so such a record reads as one
    // without fields.
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

void FigmaJson::Read(const nlohmann::json& object, std::string_view name, std::string& out) {
    if (const auto* f = Field(object, name); f && f->is_string()) out = f->get<std::string>();
}

void FigmaJson::Read(const nlohmann::json& object, std::string_view name, float& out) {
    const auto* f = Field(object, name);
    if (!f || !f->is_number()) return;
    float v = f->get<float>();
    // A double beyond float's range, such as 1e300, turns into infinity and is dropped.
    if (std::isfinite(v)) out = v;
}

void FigmaJson::Read(const nlohmann::json& object, std::string_view name, bool& out) {
    if (const auto* f = Field(object, name); f && f->is_boolean()) out = f->get<bool>();
}

void FigmaJson::ReadColor(const nlohmann::json& object, std::string_view name,
                          std::vector<float>& out) {
    const auto* f = Field(object, name);
    if (!f || !f->is_array() || f->size() < 3) return;
    // Collected apart from `out`, so a non-number found midway leaves the old colour whole.
    std::vector<float> color;
    for (const auto& n : *f) {
        if (!n.is_number()) return;
        color.push_back(n.get<float>());
        // Entries past the fourth are neither kept nor checked.
        if (color.size() == 4) break;
    }
    out = std::move(color);
}

}  // namespace plimo
