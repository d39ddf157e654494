#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "run/RopeGun.h"
#include "run/WallRing.h"

namespace plimo {

// A short fixed column of cups on alternating walls, the start cup at the bottom, standing in
// for the endless course: the run seats the creature on its start cup, and it shows the cups
// up to the next one to aim at, marks the cups below the seat as used and tells the seat cup
// that it is sat in.
class CupColumn : public engine::Component {
  public:
    // Cup centres, start cup first; every rise is one a full-power shot clears.
    static constexpr engine::Vec2 CupPositions[] = {
        {-3.4f, 2.2f}, {3.4f, 6.8f}, {-3.4f, 11.4f}, {3.4f, 16.0f}, {-3.4f, 20.6f}, {3.4f, 25.2f},
    };
    static constexpr float SeatMargin = 0.01f;
    static constexpr float FreeMargin = 0.6f;
    static constexpr float ShowSlack = 0.01f;

    static CupColumn* Current();
    // The column's object under the level, with its cups "Ring_0", "Ring_1", ...
    static CupColumn* Build(engine::GameObject* level, engine::GameObject* creature);

    int FrameOrder() const override { return 100; }
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    WallRing* StartCup() const;
    WallRing* NextRing() const { return _nextRing.Get(); }
    void ShowNextRing(bool instant);

  private:
    std::vector<engine::Ref<WallRing>> _cups;
    engine::Ref<engine::GameObject> _creature;
    engine::Ref<RopeGun> _rope;
    engine::Ref<WallRing> _nextRing;
};

}  // namespace plimo
