#pragma once

#include <functional>
#include <memory>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
class UiImage;
}  // namespace engine

namespace plimo {

// The interface's springy scale effects and its two one-off effects. Every curve plays through
// the rectangle's PlimoTween; everything runs on unscaled time.
class PlimoMotion {
  public:
    static constexpr float PressSeconds = 0.08f;
    static constexpr float ReleaseSeconds = 0.55f;
    static constexpr float CoinFlightSeconds = 0.4f;
    static constexpr float CoinLift = 60;  // design pixels at the top of the arc
    static constexpr float HeartBreakSeconds = 0.5f;

    // Squash down and hold it.
    static void Press(engine::RectTransform* rect);
    // Wobble back from the squash to rest.
    static void Release(engine::RectTransform* rect);
    static void Pop(engine::RectTransform* rect, float delay, float duration);
    static void Flip(engine::RectTransform* rect, float delay, float duration);
    static void Bounce(engine::RectTransform* rect, float amount, float duration);

    // Eases out from 0 to 1.1 over the first 60 %, then settles to 1.
    static float PopCurve(float t);
    static engine::Vec2 PuddingWobble(float t);
    static engine::Vec2 PressCurve(float t);
    static engine::Vec2 BounceCurve(float t, float amount);
    // World position of the rectangle's centre.
    static engine::Vec2 Center(const engine::RectTransform& rect);

    // A coin that pops up at `from` and flies on an arc to `to` (followed as it moves; its own
    // start when `to` is gone), then calls `arrive` and vanishes. Returns the coin.
    static engine::RectTransform* FlyCoin(engine::GameObject* layer,
                                          std::shared_ptr<engine::Sprite> sprite,
                                          engine::Ref<engine::RectTransform> from,
                                          engine::Ref<engine::RectTransform> to, float size,
                                          float delay, std::function<void()> arrive);
    // Two halves of the heart that hop apart and fall, fading out.
    static void BreakHeart(engine::UiImage* heart, engine::GameObject* layer);

  private:
    static engine::Routine CoinFlight(engine::RectTransform* coin, engine::Vec2 fallback,
                                      engine::Ref<engine::RectTransform> to, float delay,
                                      std::function<void()> arrive);
    static engine::Routine HeartHalf(engine::RectTransform* half, engine::Vec2 start, float unit,
                                     float direction);
};

}  // namespace plimo
