/*
 * Draws a soft white bar pixel by pixel and hands it out as one shared sprite, which is built on
 * the first request and reused from then on.
 */
#include "presentation/PlimoClimbArt.h"

#include <cmath>
#include <vector>

#include "engine/Color.h"
#include "engine/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace plimo {

// Multiplies two falloffs measured from the centre, 31.5. Across the bar the alpha drops almost to
// 0 at the top and bottom rows; along it the 1.4 is clamped, so columns 19 to 44 stay at 1 and
// column 0 still has about 0.42.
float PlimoClimbArt::SoftAlpha(int x, int y) {
    constexpr float Middle = (SoftSize - 1) / 2.f;
    constexpr float Half = SoftSize / 2.f;
    const float across = engine::Mathf::Clamp01(1 - std::abs(y - Middle) / Half);
    const float along = engine::Mathf::Clamp01(1.4f - std::abs(x - Middle) / Half);
    return across * along;
}

const std::shared_ptr<engine::Sprite>& PlimoClimbArt::Soft() {
    static const std::shared_ptr<engine::Sprite> soft = [] {
        auto texture = engine::Texture::Create(SoftSize, SoftSize, engine::FilterMode::Bilinear,
                                               engine::WrapMode::Clamp);
        std::vector<engine::Color> pixels;
        pixels.reserve(SoftSize * SoftSize);
        for (int y = 0; y < SoftSize; ++y) {
            for (int x = 0; x < SoftSize; ++x)
                pixels.push_back({1, 1, 1, SoftAlpha(x, y)});
        }
        texture->SetPixels(pixels);
        texture->Apply();
        texture->SetName("Plimo soft glow");
        return engine::Sprite::Create(texture, engine::Rect(0, 0, SoftSize, SoftSize), {0.5f, 0.5f},
                                      SoftSize);
    }();
    return soft;
}

}  // namespace plimo
