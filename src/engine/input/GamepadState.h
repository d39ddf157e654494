#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Vec2.h"
#include "engine/input/ButtonSet.h"

namespace engine {

// South is the bottom face button (A on an Xbox pad, cross on a PlayStation pad); Select is
// the Back / Share / Minus button.
enum class GamepadButton : uint8_t { South, Start, Select };
inline constexpr int kGamepadButtonCount = 3;

enum class GamepadStick : uint8_t { Left, Right };

// Names used in replay files: "south", "start", "select"; "leftStick", "rightStick".
std::string_view GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::string_view GamepadStickName(GamepadStick stick);

// The gamepad as one frame sees it. Sticks run from -1 to 1 on each axis with up as +y and
// no dead zone (the game applies its own).
class GamepadState {
  public:
    bool Present() const { return present_; }
    bool Held(GamepadButton button) const { return buttons_.Held(Index(button)); }
    bool WentDown(GamepadButton button) const { return buttons_.WentDown(Index(button)); }
    bool WentUp(GamepadButton button) const { return buttons_.WentUp(Index(button)); }
    Vec2 LeftStick() const { return sticks_[0]; }
    Vec2 RightStick() const { return sticks_[1]; }
    Vec2 Stick(GamepadStick stick) const { return sticks_[static_cast<int>(stick)]; }

    // Driven by the device layer.
    void SetPresent(bool present) { present_ = present; }
    void Press(GamepadButton button) { buttons_.Press(Index(button)); }
    void Release(GamepadButton button) { buttons_.Release(Index(button)); }
    void SetStick(GamepadStick stick, Vec2 value) { sticks_[static_cast<int>(stick)] = value; }
    // Clears this frame's edges.
    void NextFrame() { buttons_.NextFrame(); }

    bool operator==(const GamepadState&) const = default;

  private:
    static size_t Index(GamepadButton button) { return static_cast<size_t>(button); }

    bool present_ = false;
    ButtonSet<kGamepadButtonCount> buttons_;
    std::array<Vec2, 2> sticks_{};
};

}  // namespace engine
