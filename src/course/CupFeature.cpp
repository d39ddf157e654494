#include "course/CupFeature.h"

#include "run/WallRing.h"

namespace plimo {

void CupFeature::Attach(WallRing& ring) {
    _ring = &ring;
    // A cup with a feature stands upright.
    ring.SetRestTilt(0);
    OnAttach();
}

void CupFeature::Detach() {
    if (_detached) return;
    _detached = true;
    if (_ring) OnDetach();
    if (!IsDestroying()) SetEnabled(false);
}

void CupFeature::OnDestroy() {
    Detach();
}

}  // namespace plimo
