#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "RopeFixture.h"
#include "course/PlimoVisualTheme.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "run/RopeGun.h"

namespace plimo::test {
using engine::Vec2;

constexpr float FloorY = 0.43f;

inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The preview written out on its own: a dot every 0.045 s of flight, stopping when the arc
// falls 2.2 below its start or to the floor (from the eighth step on) or runs out of time.
inline std::vector<Vec2> PreviewOf(Vec2 origin, Vec2 v, int count, float flightTime, Vec2 gravity) {
    std::vector<Vec2> dots;
    Vec2 p = origin;
    float t = 0;
    float next = 0.045f;
    for (int step = 0;
         step < 400 && static_cast<int>(dots.size()) < count && step * 0.02f <= flightTime;
         ++step) {
        RopeGun::FlightStep(p, v, 0.02f, gravity, 0.95f);
        if (step >= 7 && v.y < 0 && (p.y < origin.y - 2.2f || p.y <= FloorY)) break;
        t += 0.02f;
        if (t + 0.0001f >= next) {
            dots.push_back(p);
            next += 0.045f;
        }
    }
    return dots;
}

// A theme of plain rings (no cup front): rings hang on arms instead of being cups.
inline std::shared_ptr<PlimoVisualTheme> RingTheme() {
    auto theme = std::make_shared<PlimoVisualTheme>();
    theme->ring = engine::Resources::Load<engine::Sprite>("PlimoLeap/Climb/ring");
    return theme;
}

class RopeGunTest : public RopeTest {
  protected:
    // The step of a simulated arc at which it first falls through height y.
    static int FallingThrough(const std::vector<Vec2>& arc, float y) {
        for (size_t i = 1; i < arc.size(); ++i) {
            if (arc[i - 1].y >= y && arc[i].y < y && arc[i].y < arc[i - 1].y) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

}  // namespace plimo::test
