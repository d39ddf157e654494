#pragma once

namespace plimo {

// The four type sizes of the interface design, in design pixels.
class PlimoType {
  public:
    static constexpr int Small = 16;
    static constexpr int Body = 19;
    static constexpr int Label = 22;
    static constexpr int Title = 28;

    // The type size a design font size belongs to; sizes above the title stay as they are.
    static int Snap(float size);
};

}  // namespace plimo
