#pragma once

namespace plimo {

// The creature's ball as the flight fields see it.
struct PlimoBall {
    static constexpr float Radius = 0.6f;
};

}  // namespace plimo
