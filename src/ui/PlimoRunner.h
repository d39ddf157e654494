#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace plimo {

// A bare host for one-off effect routines (a flying coin, a breaking heart): the routine lives
// and dies with the object it moves.
class PlimoRunner : public engine::Component {
  public:
    engine::RoutineHandle Begin(engine::Routine routine) {
        return StartRoutine(std::move(routine));
    }
    bool TakesFrameCallbacks() const override { return false; }
};

}  // namespace plimo
