#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/ui/TextSettings.h"

namespace engine {

class DrawList;
class GuiBehaviour;

// Immediate-mode drawing for GuiBehaviour::OnGui. Rectangles are GUI pixels: screen pixels with
// the origin at the TOP left and y growing down. Outside a GUI pass the calls do nothing.
class Gui {
  public:
    // A filled rectangle in the colour.
    static void Fill(const Rect& rect, const Color& color);
    // Text centred in the rectangle (middle centre), word-wrapped to its width, in the
    // built-in face (Hangul and the symbols included); bold is drawn emboldened.
    static void Label(const Rect& rect, std::string_view text, int fontSize, const Color& color,
                      FontStyle style = FontStyle::Normal);
    // Rasterises the glyphs a label of the text would draw at that size, so a label that first
    // shows in the middle of play does not pay for them in its frame. Works outside a pass.
    static void Prepare(std::string_view text, int fontSize, FontStyle style = FontStyle::Normal);

    // Runs every enabled GuiBehaviour's pass into the list (the UI layer calls this). Labels are
    // laid out once and kept while each pass draws them again; those a pass leaves out are
    // forgotten at its end.
    static void RunPass(DrawList& out);
    // Label layouts kept from the last pass, and layouts made so far.
    static size_t CachedLabelCount();
    static long long LabelLayoutCount();

    static void Register(GuiBehaviour* behaviour);
    static void Unregister(GuiBehaviour* behaviour);

  private:
    static Rect ToScreen(const Rect& guiRect);
};

}  // namespace engine
