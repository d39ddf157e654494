#pragma once

#include <string>

#include "ui/PlimoFigmaNode.h"

namespace plimo {

// One exported page: the key code asks for ("Hud/Home") and its frame.
struct PlimoFigmaPage {
    std::string key;
    PlimoFigmaNode root;
};

}  // namespace plimo
