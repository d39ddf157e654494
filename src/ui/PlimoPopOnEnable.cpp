/*
 * Starts a pop for each live target on every enable, delayed by its slot index: slot 3 starts
 * after 0.12 s.
 */
#include "ui/PlimoPopOnEnable.h"

#include "engine/ui/RectTransform.h"
#include "ui/PlimoMotion.h"

namespace plimo {

void PlimoPopOnEnable::OnEnable() {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (engine::RectTransform* target = targets[i].Get()) {
            PlimoMotion::Pop(target, Stagger * static_cast<float>(i), PopSeconds);
        }
    }
}

}  // namespace plimo
