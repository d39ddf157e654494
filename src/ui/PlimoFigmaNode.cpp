/*
 * Reads one layer and, by recursion, the layers below it from JSON into plain values. Each group
 * of fields goes through a table of names and output pointers, so a new field needs a member and a
 * row in the table of its type.
 */
#include "ui/PlimoFigmaNode.h"

#include <nlohmann/json.hpp>

#include "ui/FigmaJson.h"

namespace plimo {

bool PlimoFigmaNode::IsDim() const {
    // Matches "dim" and "tutorial-dim", but not "dimmer" or "Dim".
    return name == "dim" || name.ends_with("-dim");
}

PlimoFigmaNode PlimoFigmaNode::FromJson(const nlohmann::json& json) {
    PlimoFigmaNode n;
    if (!json.is_object()) return n;
    // The first row names std::pair and fixes the element type for the braced rows after it, so
    // strings, numbers and flags need separate tables.
    for (auto [field, out] : {std::pair{"id", &n.id},
                              {"name", &n.name},
                              {"type", &n.type},
                              {"asset", &n.asset},
                              {"text", &n.text},
                              {"align", &n.align},
                              {"font", &n.font}}) {
        FigmaJson::Read(json, field, *out);
    }
    for (auto [field, out] : {std::pair{"x", &n.x},
                              {"y", &n.y},
                              {"w", &n.w},
                              {"h", &n.h},
                              {"ax", &n.ax},
                              {"ay", &n.ay},
                              {"aw", &n.aw},
                              {"ah", &n.ah},
                              {"opacity", &n.opacity},
                              {"radius", &n.radius},
                              {"stroke", &n.stroke},
                              {"size", &n.size},
                              {"slice", &n.slice}}) {
        FigmaJson::Read(json, field, *out);
    }
    FigmaJson::ReadColor(json, "top", n.top);
    FigmaJson::ReadColor(json, "bottom", n.bottom);
    FigmaJson::ReadColor(json, "border", n.border);
    for (auto [field, out] :
         {std::pair{"bold", &n.bold}, {"radial", &n.radial}, {"clip", &n.clip}, {"fit", &n.fit}}) {
        FigmaJson::Read(json, field, *out);
    }
    // A value that is not an array counts as no shadows, and items that are not objects are
    // dropped. The rest keep their order, which later decides the drawing order.
    if (auto it = json.find("shadows"); it != json.end() && it->is_array()) {
        for (const auto& s : *it) {
            if (s.is_object()) n.shadows.push_back(PlimoFigmaShadow::FromJson(s));
        }
    }
    if (auto it = json.find("children"); it != json.end() && it->is_array()) {
        for (const auto& c : *it) {
            // The recursion goes as deep as the document is nested.
            if (c.is_object()) n.children.push_back(FromJson(c));
        }
    }
    return n;
}

}  // namespace plimo
