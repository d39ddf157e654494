#pragma once

#include "engine/Vec2.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One graphic under a screen point. Valid for the frame it was made in.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortOrder = 0;
    int depth = 0;  // draw position inside its canvas; higher is on top
    Vec2 screenPosition;
};

}  // namespace engine
