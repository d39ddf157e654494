#include "ui/PlimoPressFeedback.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/PlimoMotion.h"

namespace plimo {

engine::RectTransform* PlimoPressFeedback::Visual() const {
    if (visual_) return visual_.Get();
    return gameObject().GetComponent<engine::RectTransform>();
}

void PlimoPressFeedback::OnPointerDown(engine::PointerEventData&) {
    engine::RectTransform* target = Visual();
    if (!target) return;
    if (engine::Button* b = button_.Get(); b && !b->IsInteractable()) return;
    held_ = true;
    PlimoMotion::Press(target);
}

void PlimoPressFeedback::OnPointerUp(engine::PointerEventData&) {
    Let();
}

void PlimoPressFeedback::OnPointerExit(engine::PointerEventData&) {
    Let();
}

void PlimoPressFeedback::Let() {
    engine::RectTransform* target = Visual();
    if (!held_ || !target) return;
    held_ = false;
    PlimoMotion::Release(target);
}

}  // namespace plimo
