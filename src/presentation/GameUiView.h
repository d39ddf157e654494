#pragma once

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace plimo {

// The designed in-run interface. Until it is built no view exists, so the run uses its
// fallback tap areas.
class GameUiView : public engine::Component {
  public:
    static GameUiView* Current();

    void OnCreate() override;
    void OnDestroy() override;

    // Whether the interface covers this screen point (pixels, origin bottom left).
    bool BlocksPointer(engine::Vec2 screenPosition) const;
};

}  // namespace plimo
