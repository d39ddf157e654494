/*
 * Maps keys to names and back through one table, which KeyName indexes and KeyFromName searches.
 */
#include "engine/input/Key.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

// Must follow the order of Key, since the enum value is the index: Digit1 is 15 and finds the
// sixteenth name.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "LeftArrow", "RightArrow",  "UpArrow", "DownArrow", "A",       "D",
    "S",         "W",           "E",       "Q",         "F",       "Space",
    "Enter",     "KeypadEnter", "Escape",  "Digit1",    "Digit2",  "Digit3",
    "Digit4",    "Keypad1",     "Keypad2", "Keypad3",   "Keypad4",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // The casts are needed because tolower is undefined for negative char values.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string_view KeyName(Key key) {
    return kNames[static_cast<int>(key)];
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (SameIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace engine
