#pragma once

#include <optional>

#include "engine/Vec2.h"

namespace plimo {

// The catch shape of a cup, in world units about its centre along its up direction: an
// open-topped trapezoid (the body the creature bounces off, with a rim point at each end of
// its top edge) and, above it, the mouth line the creature must fall through to be caught.
class CupShape {
  public:
    static constexpr float RimHalfWidth = 1.4625f;
    static constexpr float RimHeight = 0.80913794f;
    static constexpr float FootHalfWidth = 0.7914871f;
    static constexpr float FootY = -1.0646552f;
    static constexpr float SeatHeight = 0.73303664f;
    static constexpr float MouthHeight = 1.4859519f;
    // How far the creature's centre is kept outside the body.
    static constexpr float BodyPlimoRadius = 0.25f;

    struct Contact {
        engine::Vec2 point;
        engine::Vec2 normal;
    };

    // The cup's right: its up turned a quarter clockwise.
    static engine::Vec2 Right(engine::Vec2 up) { return {up.y, -up.x}; }
    static engine::Vec2 SeatPoint(engine::Vec2 center, engine::Vec2 up);
    // side -1 the left rim, +1 the right.
    static engine::Vec2 RimPoint(engine::Vec2 center, engine::Vec2 up, float side);

    // The point put back outside the body when it is inside or nearer than the creature's
    // radius, with the outward normal there; nothing at or above the rim line.
    static std::optional<Contact> PushOut(engine::Vec2 center, engine::Vec2 up, engine::Vec2 p);

    // The share of the segment a -> b at which it falls through the mouth line within
    // halfWidth of the cup's middle; nothing when it does not (rising through it included).
    static std::optional<float> MouthCrossing(engine::Vec2 center, engine::Vec2 up, engine::Vec2 a,
                                              engine::Vec2 b, float halfWidth);
};

}  // namespace plimo
