#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Transform;
}

namespace plimo {

// The dessert hazards' and cup features' pictures, loaded by name from the obstacle art folder
// (kept by the engine's resources, so each loads once an engine) and fitted to a width in the
// world.
class DessertArt {
  public:
    static constexpr const char* Folder = "PlimoLeap/Climb/Obstacles/";
    // Every picture the course's hazards and cup features can show.
    static constexpr std::array<const char*, 10> CourseArt{
        "ice_cream_solid",     "ice_cream_solid_front",
        "ice_cream_melting",   "ice_cream_melting_front",
        "ice_cream_collapsed", "plimo_lid",
        "powder_gust",         "rollcake_bar",
        "whipped_cream",       "chocolate_syrup"};

    // Loads the course's art up front, so no hazard placed later decodes a picture on a frame.
    static void LoadCourseArt();

    // Null while the picture is missing; a missing one is looked for again next time.
    static std::shared_ptr<engine::Sprite> Get(const std::string& name);
    // A new object under parent (local placement) showing the art at the width, uniformly
    // scaled; unscaled without the art.
    static engine::SpriteRenderer* Draw(engine::Transform& parent, std::string objectName,
                                        const std::string& art, float width, int order);
    static void Fit(engine::SpriteRenderer& renderer, const std::string& art, float width);
};

}  // namespace plimo
