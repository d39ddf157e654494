#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace plimo {

class WallRing;

// Something added to a cup that changes how it behaves. Attached once when its section is
// built; detached at most once: when its section goes, when it is destroyed, or when the
// feature ends itself. A detached feature is disabled and its art taken off.
class CupFeature : public engine::Component {
  public:
    void Attach(WallRing& ring);
    void Detach();
    void OnDestroy() override;

    WallRing* Ring() const { return _ring.Get(); }
    bool Detached() const { return _detached; }

  protected:
    virtual void OnAttach() = 0;
    virtual void OnDetach() = 0;

  private:
    engine::Ref<WallRing> _ring;
    bool _detached = false;
};

}  // namespace plimo
