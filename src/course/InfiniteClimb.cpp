#include "course/InfiniteClimb.h"

#include "run/WallRing.h"

namespace plimo {
namespace {

engine::Ref<InfiniteClimb> gCurrent;

}  // namespace

InfiniteClimb* InfiniteClimb::Current() {
    return gCurrent.Get();
}

void InfiniteClimb::OnCreate() {
    gCurrent = this;
}

void InfiniteClimb::OnDestroy() {
    if (gCurrent == this) gCurrent.Reset();
}

}  // namespace plimo
