#pragma once

namespace plimo::test {

// Frames of the test clock (1/60 s each) in a span of real time, to the nearest frame.
inline int Frames(float seconds) {
    return static_cast<int>(seconds * 60 + 0.5f);
}

}  // namespace plimo::test
