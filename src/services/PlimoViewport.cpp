/*
 * Fits the design frame into a screen's safe area and relates screen pixels, with y up, to design
 * units, with y down from the frame's top-left corner. The constructor works out scale, origin and
 * bounds once, so a changed screen or safe area needs a new viewport. Fit hands scale and origin
 * to a canvas, and Anchor shares out the leftover room so that named nodes move from the centred
 * frame towards the screen's edges.
 */
#include "services/PlimoViewport.h"

#include <algorithm>
#include <initializer_list>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace plimo {
namespace {

using engine::Rect;
using engine::Vec2;

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

PlimoViewport::PlimoViewport(Vec2 screenSize, Rect safeArea) {
    // At least one pixel each way keeps the scale above zero, since later steps divide by it.
    Vec2 s{std::max(screenSize.x, 1.f), std::max(screenSize.y, 1.f)};
    Vec2 lo{std::clamp(safeArea.xMin(), 0.f, s.x), std::clamp(safeArea.yMin(), 0.f, s.y)};
    Vec2 hi{std::clamp(safeArea.xMax(), 0.f, s.x), std::clamp(safeArea.yMax(), 0.f, s.y)};
    Rect safe = Rect::MinMax(lo, hi);
    // A safe area that is empty or lies wholly off the screen counts as the full screen.
    if (safe.width <= 0 || safe.height <= 0) safe = Rect(0, 0, s.x, s.y);

    // A 780 by 1900 screen, all of it safe, allows scales 2 and 2.25. The smaller fits both ways,
    // leaving extra (0, 106), origin (0, 1794) and a safe area from y -53 to 897 in design units.
    scale_ = std::min(safe.width / DesignSize.x, safe.height / DesignSize.y);
    extra_ = safe.Size() / scale_ - DesignSize;
    origin_ = {safe.x + scale_ * extra_.x / 2, safe.yMax() - scale_ * extra_.y / 2};
    safeBounds_ = Rect(-extra_.x / 2, -extra_.y / 2, safe.width / scale_, safe.height / scale_);
    screenBounds_ =
        Rect(-origin_.x / scale_, (origin_.y - s.y) / scale_, s.x / scale_, s.y / scale_);
}

void PlimoViewport::Fit(engine::RectTransform* root, const PlimoViewport& viewport) {
    if (!root) return;
    if (engine::Canvas* canvas = engine::Canvas::Of(root->gameObject())) {
        canvas->SetScaleFactor(viewport.scale());
    }
    root->SetAnchors({0, 0}, {0, 0});
    // The canvas scale factor multiplies positions, so the pixel origin is divided by it first:
    // 1794 at scale 2 becomes 897. The root's own scale is reset to 1, or the scale would count
    // twice.
    root->SetAnchoredPosition(viewport.origin() / viewport.scale());
    root->transform().SetLocalScale({1, 1});
}

Vec2 PlimoViewport::Cover(Vec2 screenSize, Vec2 imageSize) {
    // The larger ratio leaves no gap: a 100 by 100 image on 390 by 950 grows 9.5 times to 950 by
    // 950 and overhangs at the sides. Both image sides must be above zero.
    float k = std::max(screenSize.x / imageSize.x, screenSize.y / imageSize.y);
    return imageSize * k;
}

Rect PlimoViewport::CoverRect(Vec2 imageSize) const {
    Vec2 size = Cover(screenBounds_.Size(), imageSize);
    Vec2 c = screenBounds_.Center();
    return Rect(c.x - size.x / 2, c.y - size.y / 2, size.x, size.y);
}

// Half the extra room is the distance from the centred frame to the safe edge. The tests run in
// order, so "top/coins" has to stand before the "top/" prefix, or it would move up but not right.
// Unknown names stay put.
Vec2 PlimoViewport::Anchor(std::string_view name, Rect source) const {
    const float ex = extra_.x;
    const float ey = extra_.y;
    if (IsOneOf(name, {"btn/back", "hearts"})) return {-0.5f * ex, -0.5f * ey};
    if (IsOneOf(name, {"coin-pill", "pause", "btn/language"})) return {0.5f * ex, -0.5f * ey};
    if (IsOneOf(name, {"title", "time-pill", "timer", "orb-counter"})) return {0, -0.5f * ey};
    if (IsOneOf(name, {"btn/맵 선택", "btn/캐릭터", "btn/아이템", "btn/설정"})) {
        // The bottom menu row spreads out in proportion to each button's distance from the
        // frame's centre line.
        return {(source.Center().x - 195.f) * ex / 266.f, 0.5f * ey};
    }
    if (name.starts_with("item/")) return {0.5f * ex, 0.5f * ey};
    if (name == "top/coins") return {0.5f * ex, -0.5f * ey};
    if (name == "btn/게임 시작") return {0, 0.3f * ey};
    if (name == "record") return {0, 0.18f * ey};
    if (IsOneOf(name, {"btn/적용하기", "btn/equip", "btn/확인"})) return {0, 0.5f * ey};
    if (name.starts_with("top/")) return {0, -0.5f * ey};
    if (name.starts_with("bottom/") || name == "map-label") return {0, 0.5f * ey};
    return {0, 0};
}

}  // namespace plimo
