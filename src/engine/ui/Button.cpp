/*
 * Turns pointer callbacks into click events and a colour fade on the target graphic. The down, up,
 * enter and exit handlers only set the pressed and hovered flags; OnLateUpdate turns those flags
 * into a goal colour through StateColor and moves the graphic's renderer colour towards it. A
 * pointer click reaches the listeners only if IsInteractable holds at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::OnCreate() {
    if (!target_) target_ = gameObject().GetComponent<Graphic>();
}

Graphic* Button::TargetGraphic() const {
    return target_.Get();
}

bool Button::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::OnPointerClick(PointerEventData& /*data*/) {
    if (IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerDown(PointerEventData& /*data*/) {
    pressed_ = true;
}

void Button::OnPointerUp(PointerEventData& /*data*/) {
    pressed_ = false;
}

void Button::OnPointerEnter(PointerEventData& /*data*/) {
    hovered_ = true;
}

void Button::OnPointerExit(PointerEventData& /*data*/) {
    hovered_ = false;
}

void Button::OnDisable() {
    pressed_ = hovered_ = false;
    if (Graphic* g = TargetGraphic(); g && transition_ == Transition::ColorTint)
        g->SetRendererColor(Color::White());
}

Color Button::StateColor() const {
    // Not interactable wins over pressed, and pressed over hovered.
    Color c = !IsInteractable() ? colors_.disabled
              : pressed_        ? colors_.pressed
              : hovered_        ? colors_.highlighted
                                : colors_.normal;
    return c * colors_.colorMultiplier;
}

void Button::OnLateUpdate() {
    Graphic* g = TargetGraphic();
    if (!g || transition_ != Transition::ColorTint) return;
    Color want = StateColor();
    // A new goal restarts the fade from the colour shown now, so a change halfway through a fade
    // does not jump.
    if (want != fadeTo_) {
        fadeFrom_ = g->RendererColor();
        fadeTo_ = want;
        fadeElapsed_ = 0;
    }
    fadeElapsed_ += Time::UnscaledDelta();
    // A duration of 0 gives t = 1 without dividing; with 0.1, t is 0.5 after 0.05 seconds.
    float t = colors_.fadeDuration > 0 ? fadeElapsed_ / colors_.fadeDuration : 1;
    g->SetRendererColor(Color::Lerp(fadeFrom_, fadeTo_, t));
}

}  // namespace engine
