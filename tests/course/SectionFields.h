#pragma once

#include "course/ClimbObstacles.h"
#include "course/ShotCheck.h"

namespace plimo::test {

// What an obstacle section puts into the flight of a shot through its gap, for the shot
// simulator: its cushion, syrup pool or wind where they stand.
ShotCheck::Fields SectionFields(const ClimbObstacles::Section& section);

}  // namespace plimo::test
