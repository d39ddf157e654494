#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A clickable area. Click() listeners run on a click (press and release over it with no drag
// taking over) while the button is interactable; a non-interactable button still takes the
// pointer (its graphic still blocks). The colour-tint transition multiplies the target graphic's
// renderer colour by the state's colour, fading over fadeDuration seconds of real time.
class Button final : public Component,
                     public PointerClickHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler {
  public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normal = Color::White();
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color selected{0.96f, 0.96f, 0.96f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    // Listeners added in code; every one runs on each click.
    Event<>& OnClick() { return onClick_; }
    // Raises the click as if tapped (listeners run even while not interactable).
    void Click() { onClick_.Invoke(); }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Interactable, active and allowed by the enclosing canvas groups.
    bool IsInteractable() const;

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    // The graphic that tints and, by being a raycast target, takes the taps; defaults to the
    // graphic on the same object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }

    bool IsPressed() const { return pressed_; }

    void OnPointerClick(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

  private:
    Color StateColor() const;

    Event<> onClick_;
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> target_;
    bool pressed_ = false;
    bool hovered_ = false;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0;
};

}  // namespace engine
