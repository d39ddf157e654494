#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The keys the game reads. They name physical positions (scancodes), so W, A, S and D sit
// under the same fingers on every keyboard layout.
enum class Key : uint8_t {
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    S,
    W,
    E,
    Q,
    F,
    Space,
    Enter,
    KeypadEnter,
    Escape,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
};

inline constexpr int kKeyCount = static_cast<int>(Key::Keypad4) + 1;

// The name used in replay files, e.g. "Space", "LeftArrow", "Digit1".
std::string_view KeyName(Key key);
// Accepts the names KeyName gives, ignoring case.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
