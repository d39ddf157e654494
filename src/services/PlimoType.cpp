/*
 * Snaps a font size to the nearest of four fixed sizes, ties going up (17.4 gives 16, 20.5 gives
 * 22), while sizes from 32 on are only rounded to whole numbers.
 */
#include "services/PlimoType.h"

#include "engine/Mathf.h"

namespace plimo {

int PlimoType::Snap(float size) {
    if (size < 17.5f) return Small;
    if (size < 20.5f) return Body;
    if (size < 25.f) return Label;
    if (size < 32.f) return Title;
    return engine::Mathf::RoundToInt(size);
}

}  // namespace plimo
