// A sprite's sidecar (pixels per unit, pivot, nine-slice border) beside a small picture, loaded
// the way every sprite is; the sprite it gives has a finite size and bounds.
#include <cmath>
#include <cstdlib>

#include "FuzzFiles.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"

namespace {

// A 2x2 PNG: red over green.
constexpr uint8_t kPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
    0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x41, 0x08, 0x0c, 0x01, 0x45, 0xcc, 0x07, 0xf9, 0xca, 0x27,
    0x19, 0xcf, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool picture = [] {
        plimo::fuzz::FuzzFiles::Write("PlimoLeap/fuzz.png", kPicture, sizeof kPicture);
        return true;
    }();
    (void)picture;
    plimo::fuzz::FuzzFiles::Write("PlimoLeap/fuzz.sprite.json", data, size);
    auto sprite = engine::Resources::Load<engine::Sprite>("PlimoLeap/fuzz");
    if (!sprite) std::abort();  // the picture is fine, so a sprite must come of it
    const engine::Rect bounds = sprite->Bounds();
    if (!std::isfinite(bounds.x) || !std::isfinite(bounds.y) || !std::isfinite(bounds.width) ||
        !std::isfinite(bounds.height)) {
        std::abort();
    }
    return 0;
}
