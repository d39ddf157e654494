/*
 * Keeps a shared list of the enabled cameras and converts points between world, viewport and
 * screen pixels. OnEnable adds to the list, OnDisable and the destructor take from it, and Main
 * and AllCameras read it. The conversions build on PixelRect, which follows the viewport and the
 * current screen size; those that touch world space also use WorldToView, which undoes the
 * camera's position and rotation. No result is cached, so a change to the camera or screen shows
 * in the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Enabled cameras on active objects, in creation order.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Unlist(Camera* camera) {
    std::erase(EnabledCameras(), camera);
}

}  // namespace

Camera* Camera::Main() {
    for (Camera* c : EnabledCameras()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    AllCameras(cameras);
    return cameras;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.assign(EnabledCameras().begin(), EnabledCameras().end());
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
}

Event<Camera&>& Camera::BeforeRender() {
    static Event<Camera&> event;
    return event;
}

// Unlisting here as well keeps a dangling pointer out of the shared list if the camera is still in
// it; erasing an absent camera does nothing.
Camera::~Camera() {
    Unlist(this);
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    if (std::find(cameras.begin(), cameras.end(), this) != cameras.end()) return;
    // Placed by instance id rather than appended, so a camera that is disabled and enabled again
    // returns to its old place in the order.
    auto at = std::upper_bound(
        cameras.begin(), cameras.end(), this,
        [](const Camera* a, const Camera* b) { return a->InstanceId() < b->InstanceId(); });
    cameras.insert(at, this);
}

void Camera::OnDisable() {
    Unlist(this);
}

float Camera::Aspect() const {
    if (aspect_ > 0) return aspect_;
    Rect r = PixelRect();
    // A rectangle without height gives 1 instead of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.f;
}

Rect Camera::PixelRect() const {
    float x0 = std::clamp(viewport_.xMin(), 0.f, 1.f), y0 = std::clamp(viewport_.yMin(), 0.f, 1.f);
    // The far edges are clamped upwards from the near ones, so the size cannot turn negative. A
    // viewport from x 0.5 to 1.5 on a screen 800 pixels wide covers pixels 400 to 800.
    float x1 = std::clamp(viewport_.xMax(), x0, 1.f), y1 = std::clamp(viewport_.yMax(), y0, 1.f);
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return Rect::MinMax({x0 * w, y0 * h}, {x1 * w, y1 * h});
}

int Camera::PixelWidth() const {
    return static_cast<int>(PixelRect().width + 0.5f);
}

int Camera::PixelHeight() const {
    return static_cast<int>(PixelRect().height + 0.5f);
}

Vec2 Camera::ViewHalfExtents() const {
    return {orthographicSize_ * Aspect(), orthographicSize_};
}

Affine2D Camera::WorldToView() const {
    const Transform& t = transform();
    Vec3 p = t.Position();
    return Affine2D::Trs(p.xy(), t.Rotation(), {1, 1}).Inverse();
}

Affine2D Camera::WorldToScreenMatrix() const {
    Rect r = PixelRect();
    Vec2 half = ViewHalfExtents();
    // Pixels per world unit: an orthographic size of 5 in a rectangle 600 pixels high gives 600 /
    // 10 = 60.
    float sx = half.x != 0 ? r.width / (2 * half.x) : 0;
    float sy = half.y != 0 ? r.height / (2 * half.y) : 0;
    Vec2 c = r.Center();
    // Applied right to left: world to view, then the scale, then the shift that puts the view's
    // centre at the centre of the pixel rectangle.
    return Affine2D{sx, 0, 0, sy, c.x, c.y} * WorldToView();
}

Rect Camera::WorldViewBounds() const {
    Vec2 half = ViewHalfExtents();
    Affine2D toWorld = WorldToView().Inverse();
    // Starts inside out so the first corner sets both bounds. All four corners count because a
    // rotated view needs a larger upright box.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y},
                        Vec2{-half.x, half.y}}) {
        Vec2 p = toWorld.Apply(corner);
        lo = Vec2::Min(lo, p);
        hi = Vec2::Max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return {WorldToScreenMatrix().Apply(world.xy()), world.z - transform().Position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return {WorldToScreenMatrix().Inverse().Apply(screen.xy()),
            transform().Position().z + screen.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Rect r = PixelRect();
    return {r.width != 0 ? (screen.x - r.x) / r.width : 0,
            r.height != 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

}  // namespace engine
