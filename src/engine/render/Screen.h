#pragma once

#include <array>

#include "engine/Rect.h"

namespace engine {

struct EngineOptions;

// The screen the game draws on, in device pixels with the origin at the bottom left. The window
// (or the offscreen surface of a headless run) keeps it up to date; tests set it directly.
class Screen {
  public:
    // Headless runs and tests without --screen emulate a 1170 x 2532 phone.
    static constexpr int kDefaultWidth = 1170;
    static constexpr int kDefaultHeight = 2532;
    // The portrait frame the window is shaped after when no device size is emulated.
    static constexpr int kDesignWidth = 390;
    static constexpr int kDesignHeight = 844;

    static int Width();
    static int Height();
    // The part of the screen free of notches and rounded corners (pixels, origin bottom left),
    // always inside the screen.
    static Rect SafeArea();

    // Sets the size; the safe area keeps its insets and is clamped to the new size. Negative
    // sizes read as 0.
    static void SetSize(int width, int height);
    // Insets in pixels from the left, top, right and bottom edges.
    static void SetSafeAreaInsets(int left, int top, int right, int bottom);
    // A safe rectangle in pixels (origin bottom left); stored as insets, so it follows resizes.
    static void SetSafeArea(const Rect& area);
    // Size and insets as the options ask (the default phone when no size is given).
    static void ResetFor(const EngineOptions& options);
};

}  // namespace engine
