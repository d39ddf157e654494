#include "ui/PlimoFigmaLayout.h"

#include <nlohmann/json.hpp>

#include "ui/FigmaJson.h"

namespace plimo {

const PlimoFigmaNode* PlimoFigmaLayout::Page(std::string_view key) const {
    for (const PlimoFigmaPage& page : screens) {
        if (page.key == key) return &page.root;
    }
    return nullptr;
}

PlimoFigmaLayout PlimoFigmaLayout::FromJson(const nlohmann::json& json) {
    PlimoFigmaLayout layout;
    if (!json.is_object()) return layout;
    auto it = json.find("screens");
    if (it == json.end() || !it->is_array()) return layout;
    for (const auto& s : *it) {
        if (!s.is_object()) continue;
        PlimoFigmaPage page;
        FigmaJson::Read(s, "key", page.key);
        if (auto root = s.find("root"); root != s.end())
            page.root = PlimoFigmaNode::FromJson(*root);
        layout.screens.push_back(std::move(page));
    }
    return layout;
}

PlimoFigmaLayout PlimoFigmaLayout::Parse(std::string_view text, std::string_view source) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw FigmaLayoutError("layout export '" + std::string(source) +
                               "' is not valid JSON (truncated?): " + e.what());
    }
    if (!json.is_object()) {
        throw FigmaLayoutError("layout export '" + std::string(source) + "' is not a JSON object");
    }
    return FromJson(json);
}

}  // namespace plimo
