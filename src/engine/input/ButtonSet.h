#pragma once

#include <bitset>
#include <cstddef>

namespace engine {

// Held and this frame's went-down / went-up flags for a row of buttons or keys. A press and
// release within one frame leaves both edges set and the button not held.
template <size_t N>
class ButtonSet {
  public:
    bool Held(size_t i) const { return held_[i]; }
    bool WentDown(size_t i) const { return wentDown_[i]; }
    bool WentUp(size_t i) const { return wentUp_[i]; }

    void Press(size_t i) {
        if (held_[i]) return;
        held_[i] = true;
        wentDown_[i] = true;
    }
    void Release(size_t i) {
        if (!held_[i]) return;
        held_[i] = false;
        wentUp_[i] = true;
    }
    void NextFrame() {
        wentDown_.reset();
        wentUp_.reset();
    }

    bool operator==(const ButtonSet&) const = default;

  private:
    std::bitset<N> held_;
    std::bitset<N> wentDown_;
    std::bitset<N> wentUp_;
};

}  // namespace engine
