/*
 * Fits each enabled canvas to the screen and hands the canvases out in draw order. OnEnable and
 * OnDisable keep a shared list, which Active filters and sorts. Refresh recomputes scale, size and
 * position from the current screen, and ForceUpdateCanvases runs it on a canvas before rebuilding
 * the graphics below it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Holds raw pointers it does not own, so a canvas must leave through OnDisable before it is
// destroyed.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
unsigned long long gEnableCounter = 0;
// Smaller (or invalid) scale factors are raised to this, so the canvas rectangle stays finite.
constexpr float kMinScaleFactor = 1e-4f;

}  // namespace

void Canvas::OnCreate() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    // The counter only grows, so a canvas enabled again moves above others of equal sort order.
    enableOrder_ = ++gEnableCounter;
    EnabledCanvases().push_back(this);
    Refresh();
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

void Canvas::SetScaleFactor(float scale) {
    // Written so that NaN fails the comparison and also becomes the minimum.
    scaleFactor_ = scale > kMinScaleFactor ? scale : kMinScaleFactor;
}

RectTransform& Canvas::Rect() {
    return RectTransform::Of(gameObject());
}

void Canvas::Refresh() {
    Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // The scaler goes first because the size below divides by the scale factor: 780 pixels at
    // factor 2 make 390 units.
    if (auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        SetScaleFactor(scaler->ScaleFor(screen));
    }
    RectTransform& rt = Rect();
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(screen / scaleFactor_);
    Transform& t = transform();
    Vec2 parentScale = t.Parent() ? t.Parent()->LossyScale() : Vec2::One();
    // Dividing by the parent's scale cancels it: factor 2 under a parent scaled 0.5 needs a local
    // scale of 4. A zero parent axis cannot be cancelled and takes the plain factor.
    Vec2 scale{parentScale.x != 0 ? scaleFactor_ / parentScale.x : scaleFactor_,
               parentScale.y != 0 ? scaleFactor_ / parentScale.y : scaleFactor_};
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
    if (t.Rotation() != 0) t.SetRotation(0);
    Vec3 p = t.Position();
    Vec2 centre = screen * 0.5f;
    if (p.x != centre.x || p.y != centre.y) t.SetPosition({centre.x, centre.y, p.z});
}

std::vector<Canvas*> Canvas::Active() {
    std::vector<Canvas*> out;
    for (Canvas* c : EnabledCanvases()) {
        if (c->IsActiveAndEnabled()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder_ != b->sortOrder_) return a->sortOrder_ < b->sortOrder_;
        return a->enableOrder_ < b->enableOrder_;
    });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : Active()) {
        canvas->Refresh();
        for (Graphic* g : canvas->gameObject().GetComponentsInChildren<Graphic>())
            g->Rebuild();
    }
}

Canvas* Canvas::Of(const GameObject& object) {
    return object.GetComponentInParent<Canvas>(true);
}

}  // namespace engine
