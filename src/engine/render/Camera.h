#pragma once

#include <cstdint>
#include <vector>

#include "engine/Affine2D.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Rect.h"
#include "engine/Vec3.h"
#include "engine/render/Layers.h"

namespace engine {

enum class CameraClear { SolidColor, Nothing };

// An orthographic view of the world along +z, drawn into a rectangle of the screen. Cameras
// draw in depth order (lower first; ties in creation order). The camera's position and z
// rotation place the view; its scale is ignored. Screen points are pixels with the origin at
// the bottom left and z the distance along the view axis from the camera.
class Camera : public Component {
  public:
    static constexpr float kDefaultOrthographicSize = 5;

    // The first enabled camera (in creation order) on an active object tagged "MainCamera",
    // or null.
    static Camera* Main();
    // Enabled cameras on active objects, in drawing order.
    static std::vector<Camera*> AllCameras();
    // The same into a list the caller keeps (no allocation once it has grown).
    static void AllCameras(std::vector<Camera*>& out);
    // Raised just before each camera draws (after its viewport is known, before the culling).
    static Event<Camera&>& BeforeRender();

    ~Camera() override;
    bool TakesFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    // Perspective views are not drawn (every camera projects orthographically); the flag is
    // kept for game logic that asks.
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the view's height in world units.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Width / height of the view: the pixel rectangle's unless set.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0; }

    // The screen part drawn into, normalised (0..1, origin bottom left).
    const Rect& ViewportRect() const { return viewport_; }
    void SetViewportRect(const Rect& viewport) { viewport_ = viewport; }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    CameraClear ClearFlags() const { return clear_; }
    void SetClearFlags(CameraClear clear) { clear_ = clear; }
    const Color& BackgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& color) { background_ = color; }

    // The viewport in screen pixels (clamped to the screen).
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // World plane -> screen pixels (origin bottom left).
    Affine2D WorldToScreenMatrix() const;
    // The world-space box the view covers.
    Rect WorldViewBounds() const;

  private:
    Vec2 ViewHalfExtents() const;
    Affine2D WorldToView() const;

    bool orthographic_ = true;
    float orthographicSize_ = kDefaultOrthographicSize;
    float aspect_ = 0;  // 0: from the pixel rectangle
    Rect viewport_{0, 0, 1, 1};
    float depth_ = 0;
    uint32_t cullingMask_ = Layers::kEverything;
    CameraClear clear_ = CameraClear::SolidColor;
    Color background_{0.19f, 0.3f, 0.47f, 1};
};

}  // namespace engine
