#pragma once

#include <cstdint>

#include "course/InfiniteClimb.h"
#include "engine/GameObject.h"
#include "run/RopeGun.h"

namespace plimo::test {

// The least a course needs around it: the level root with its two walls, the creature with
// its rope and health, and the course itself, its random source seeded first.
struct CourseScene {
    static CourseScene Build(uint64_t seed);
    // Puts the creature just above the lowest cup more than half a unit above it; false when
    // there is none.
    bool StepUp() const;

    engine::GameObject* level = nullptr;
    engine::GameObject* player = nullptr;
    RopeGun* rope = nullptr;
    InfiniteClimb* course = nullptr;
};

}  // namespace plimo::test
