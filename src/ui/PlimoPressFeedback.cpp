/*
 * Turns pointer events into one Press and one matching Release on the visual. `held_` pairs them:
 * it is set only when a press is really shown, and pointer up and pointer exit both end in Let,
 * where the first to come clears it.
 */
#include "ui/PlimoPressFeedback.h"

#include "engine/GameObject.h"
#include "ui/PlimoMotion.h"

namespace plimo {

engine::RectTransform* PlimoPressFeedback::Visual() const {
    if (engine::RectTransform* v = visual_.Get()) return v;
    return gameObject().GetComponent<engine::RectTransform>();
}

void PlimoPressFeedback::OnPointerDown(engine::PointerEventData& /*data*/) {
    engine::RectTransform* visual = Visual();
    if (!visual) return;
    // Checked on the way down only, so a button disabled during a press still gets its release and
    // does not stay squashed.
    if (engine::Button* b = button_.Get(); b && !b->IsInteractable()) return;
    held_ = true;
    PlimoMotion::Press(visual);
}

void PlimoPressFeedback::OnPointerUp(engine::PointerEventData& /*data*/) {
    Let();
}

void PlimoPressFeedback::OnPointerExit(engine::PointerEventData& /*data*/) {
    Let();
}

void PlimoPressFeedback::Let() {
    engine::RectTransform* visual = Visual();
    if (!held_ || !visual) return;
    held_ = false;
    PlimoMotion::Release(visual);
}

}  // namespace plimo
