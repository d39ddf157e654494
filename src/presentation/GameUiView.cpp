#include "presentation/GameUiView.h"

#include "engine/Ref.h"

namespace plimo {
namespace {

engine::Ref<GameUiView> gCurrent;

}  // namespace

GameUiView* GameUiView::Current() {
    return gCurrent.Get();
}

void GameUiView::OnCreate() {
    gCurrent = this;
}

void GameUiView::OnDestroy() {
    if (gCurrent == this) gCurrent.Reset();
}

bool GameUiView::BlocksPointer(engine::Vec2) const {
    return false;
}

}  // namespace plimo
