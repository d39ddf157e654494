/*
 * Turns the text of a layout export into pages of layers and looks pages up by key. Parse is the
 * strict way in: it parses the JSON, reads it through FromJson, then runs OutOfBounds over each
 * page and throws on the first bad number. FromJson alone is lenient and skips what it cannot use.
 */
#include "ui/PlimoFigmaLayout.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Format.h"
#include "ui/FigmaJson.h"

namespace plimo {

const PlimoFigmaNode* PlimoFigmaLayout::Page(std::string_view key) const {
    for (const PlimoFigmaPage& page : screens) {
        // The result points into screens, so it is valid only while this layout lives and its
        // screens are not changed.
        if (page.key == key) return &page.root;
    }
    return nullptr;
}

PlimoFigmaLayout PlimoFigmaLayout::FromJson(const nlohmann::json& json) {
    PlimoFigmaLayout layout;
    if (!json.is_object()) return layout;
    auto it = json.find("screens");
    if (it == json.end() || !it->is_array()) return layout;
    // Entries that are not objects are skipped, while a page without a key or root is kept with
    // defaults.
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
        // Parser exceptions are rethrown as FigmaLayoutError, so callers have one type to catch.
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw FigmaLayoutError("layout export '" + std::string(source) +
                               "' is not valid JSON (truncated?): " + e.what());
    }
    if (!json.is_object()) {
        throw FigmaLayoutError("layout export '" + std::string(source) + "' is not a JSON object");
    }
    PlimoFigmaLayout layout = FromJson(json);
    for (const PlimoFigmaPage& page : layout.screens) {
        if (std::string bad = OutOfBounds(page.root); !bad.empty()) {
            throw FigmaLayoutError("layout export '" + std::string(source) + "' page '" + page.key +
                                   "': " + bad);
        }
    }
    return layout;
}

// Checks the layer's own numbers, then its shadows, then its children depth first, so the layer
// reported is the first bad one in document order.
std::string PlimoFigmaLayout::OutOfBounds(const PlimoFigmaNode& node) {
    auto describe = [&](const char* field, float value) {
        return "layer '" + node.name + "' has " + field + " " +
               engine::Format::Apply("{0}", value) + ", beyond any screen";
    };
    const std::pair<const char*, float> extents[] = {
        {"x", node.x},           {"y", node.y},           {"w", node.w},         {"h", node.h},
        {"ax", node.ax},         {"ay", node.ay},         {"aw", node.aw},       {"ah", node.ah},
        {"radius", node.radius}, {"stroke", node.stroke}, {"slice", node.slice},
    };
    for (const auto& [field, value] : extents) {
        // The absolute value catches far negative places too. A value of exactly 10000 still
        // passes.
        if (std::fabs(value) > MaxExtent) return describe(field, value);
    }
    if (std::fabs(node.size) > MaxTextSize) return describe("size", node.size);
    for (const PlimoFigmaShadow& shadow : node.shadows) {
        for (const auto& [field, value] :
             {std::pair{"shadow x", shadow.x}, std::pair{"shadow y", shadow.y},
              std::pair{"shadow blur", shadow.blur}}) {
            if (std::fabs(value) > MaxExtent) return describe(field, value);
        }
    }
    for (const PlimoFigmaNode& child : node.children) {
        if (std::string bad = OutOfBounds(child); !bad.empty()) return bad;
    }
    return {};
}

}  // namespace plimo
