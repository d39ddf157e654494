/*
 * Translates gamepad buttons and sticks to their text names, and button names back, using one
 * table for both directions of the buttons.
 */
#include "engine/input/GamepadState.h"

#include <array>

namespace engine {
namespace {

// Indexed by the enum's value, so the order must match GamepadButton.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {"south", "start",
                                                                            "select"};

}  // namespace

std::string_view GamepadButtonName(GamepadButton button) {
    return kButtonNames[static_cast<int>(button)];
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    for (int i = 0; i < kGamepadButtonCount; ++i) {
        // The match is exact, including case: "Start" yields nullopt.
        if (kButtonNames[i] == name) return static_cast<GamepadButton>(i);
    }
    return std::nullopt;
}

std::string_view GamepadStickName(GamepadStick stick) {
    return stick == GamepadStick::Left ? "leftStick" : "rightStick";
}

}  // namespace engine
