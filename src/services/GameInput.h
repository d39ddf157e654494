#pragma once

#include <climits>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/render/Camera.h"

namespace plimo {

// The one reader of the input devices in the run. Once per frame, before everything else, it
// merges mouse, touch, keyboard and gamepad into a finished snapshot: the pull-to-aim drag,
// the taps of the frame, the button presses and the on-screen control areas.
class GameInput : public engine::Component {
  public:
    // A pointer (touch or mouse) collected this frame; screen pixels, origin bottom left.
    struct Pointer {
        engine::Vec2 screen;
        bool isBegan = false;
        int id = -1;  // -1 for the mouse
    };

    static constexpr float StickDeadZoneSq = 0.04f;
    static constexpr float DragDeadZoneSq = 0.04f;
    static constexpr float DistanceStep = 0.1f;
    static constexpr float DistanceReleaseMin = 0.08f;
    static constexpr float KeyPowerUnit = 1.0909091f;  // 12 / 11
    static constexpr float KeyPowerStart = 1.5f;
    static constexpr float KeyPowerRise = 2.8f;
    static constexpr float KeyPowerMax = 3.4f;
    // The keys' aim turns this many degrees a second and never pulls shorter than this.
    static constexpr float KeyTurnRate = 80;
    static constexpr float KeyPowerMin = 0.3f;
    static constexpr int TargetFrameRate = 60;

    static GameInput* Current();

    int FrameOrder() const override { return -200; }
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    engine::Vec2 Move() const { return move_; }
    engine::Vec2 AimDirection() const { return aimDirection_; }
    float Distance01() const { return distance01_; }
    bool IsDistanceHeld() const { return isDistanceHeld_; }
    bool DistanceReleased() const { return distanceReleased_; }
    bool ReelHeld() const { return reelHeld_; }
    bool JumpPressed() const { return jumpPressed_; }
    bool RestartPressed() const { return restartPressed_; }
    bool SubmitPressed() const { return submitPressed_; }
    bool PausePressed() const { return pausePressed_; }
    // GUI pixels: origin at the top left, y down.
    engine::Rect StickRect() const { return stickRect_; }
    engine::Rect DistanceRect() const { return distanceRect_; }
    engine::Rect PauseRect() const { return pauseRect_; }
    engine::Vec2 StickVisual() const { return stickVisual_; }
    engine::Vec2 DistanceVisual() const { return distanceVisual_; }
    bool DragReleased() const { return dragReleased_; }

    bool ConfirmPressed() const { return restartPressed_; }
    bool IsDragging() const { return _isDragging || _isKeyDragging; }
    // The drag comes from a pointer: the shot aims against it (pull back to shoot).
    bool IsPullAim() const { return _isDragging || _mouseDragReleased; }
    // World units.
    engine::Vec2 DragVector() const;

    // True when a pointer went down this frame inside the rectangle (GUI pixels).
    bool WasGuiPressed(const engine::Rect& guiRect) const;
    // Holds drags off until every pointer and drag key is let go, so that a held finger
    // fires nothing into a new phase of the run.
    void SuppressDragUntilRelease();
    void Initialized() {}
    void Destroy();

  private:
    void LayOutControls(const engine::Rect& play);
    void CollectPointers();
    void Resolve();
    void ApplyDrag(const std::optional<Pointer>& dragPointer);
    void ApplyKeyDrag();
    engine::Vec2 ScreenToWorld(engine::Vec2 screen) const;
    static engine::Vec2 StickDelta(const engine::Rect& rect, engine::Vec2 gui);

    engine::Vec2 move_;
    engine::Vec2 aimDirection_{0, 1};
    float distance01_ = 0;
    bool isDistanceHeld_ = false;
    bool distanceReleased_ = false;
    bool reelHeld_ = false;
    bool jumpPressed_ = false;
    bool restartPressed_ = false;
    bool submitPressed_ = false;
    bool pausePressed_ = false;
    engine::Rect stickRect_;
    engine::Rect distanceRect_;
    engine::Rect pauseRect_;
    engine::Vec2 stickVisual_;
    engine::Vec2 distanceVisual_;
    bool dragReleased_ = false;

    std::vector<engine::Vec2> _beganGui;
    bool _wasDistanceHeld = false;
    float _armedDistance01 = 0;
    bool _isDragging = false;
    engine::Vec2 _dragStartScreen;
    engine::Vec2 _dragCurrentScreen;
    bool _isKeyDragging = false;
    bool _keyReleased = false;
    float _keyPower = 0;
    float _keyAngle = 0;  // degrees from straight up, positive towards -x
    engine::Vec2 _keyDragVector;
    bool _suppressDrag = false;
    bool _isSuppressMouse = false;
    engine::Ref<engine::Camera> _mainCamera;
    std::vector<Pointer> _pointers;
    int _dragId = INT_MIN;
    bool _mouseDragReleased = false;
    engine::Rect play_;
};

}  // namespace plimo
