#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "run/WallRing.h"

namespace plimo {

// The creature's rope shot. Only the face the run and the camera read exists so far: the
// creature is never seated or flying until the shot itself is built.
class RopeGun : public engine::Component {
  public:
    int FrameOrder() const override { return 50; }

    void SeatOn(WallRing* ring);
    void ForceDetach();
    bool IsSeated() const { return false; }
    bool IsBodyFlying() const { return false; }
    float SeatedSeconds() const { return 0; }
    WallRing* LastSeat() const { return _lastSeat.Get(); }

  private:
    engine::Ref<WallRing> _lastSeat;
};

}  // namespace plimo
