#include "run/RopeGun.h"

#include "run/WallRing.h"

namespace plimo {

void RopeGun::SeatOn(WallRing*) {}

void RopeGun::ForceDetach() {}

}  // namespace plimo
