#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ui/PlimoFigmaShadow.h"

namespace plimo {

// One layer of the layout export. Coordinates are absolute on the 390 x 844 design page (origin
// top left, y down); a child is not placed relative to its parent in the document.
//
// Colour arrays hold r, g, b and optionally a in 0..1. An array of fewer than three numbers is
// dropped while reading, so "present" means the same thing everywhere: HasColor.
struct PlimoFigmaNode {
    std::string id;
    std::string name;
    std::string type;   // "TEXT" marks a text layer
    std::string asset;  // image key under "PlimoLeap/Figma/Images/"
    std::string text;   // Korean source text, the translation key
    std::string align;  // "CENTER", "RIGHT", else left
    std::string font;   // "jua" picks the display font
    float x = 0, y = 0, w = 0, h = 0;
    float ax = 0, ay = 0, aw = 0, ah = 0;  // the exported image's own bounds
    float opacity = 1;
    float radius = 0;
    float stroke = 0;
    float size = 0;
    float slice = 0;
    std::vector<float> top;
    std::vector<float> bottom;
    std::vector<float> border;
    bool bold = false;
    bool radial = false;
    bool clip = false;
    bool fit = false;
    std::vector<PlimoFigmaShadow> shadows;
    std::vector<PlimoFigmaNode> children;

    bool IsText() const { return type == "TEXT"; }
    bool IsImage() const { return !asset.empty(); }
    // "dim" or a name ending in "-dim": a layer that dims what is behind an overlay.
    bool IsDim() const;

    static bool HasColor(const std::vector<float>& color) { return color.size() >= 3; }

    // Missing fields keep their defaults; unknown fields and fields of the wrong type are
    // ignored.
    static PlimoFigmaNode FromJson(const nlohmann::json& json);
};

}  // namespace plimo
