#include "run/RunModifiers.h"

#include "run/GameLoop.h"
#include "services/AugmentRow.h"

namespace plimo {

RunModifiers* RunModifiers::Current() {
    GameLoop* loop = GameLoop::Current();
    return loop ? loop->Modifiers() : nullptr;
}

void RunModifiers::OnFloorReached() {}

void RunModifiers::Apply(const AugmentRow&) {}

}  // namespace plimo
