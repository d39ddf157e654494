/*
 * Scales a rectangle about its visual centre, whatever its pivot, and can put it back. Each object
 * has one tween, reached through On, and Begin stops the running effect before Run or Hold starts
 * another. `active_` means the rectangle is displaced and `basePos_` holds its resting position;
 * that lasts across replaced and held effects until Restore.
 */
#include "ui/PlimoTween.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"

namespace plimo {

PlimoTween& PlimoTween::On(engine::RectTransform& rect) {
    auto* tween = rect.gameObject().GetComponent<PlimoTween>();
    if (!tween) tween = rect.gameObject().AddComponent<PlimoTween>();
    tween->rect_ = &rect;
    return *tween;
}

bool PlimoTween::Begin() {
    if (!IsActiveAndEnabled() || !rect_) return false;
    if (running_) StopRoutine(running_);
    running_ = {};
    // Taken only from rest. A release that interrupts a held press finds the rectangle shifted by
    // Apply, and storing that position would make it drift a little with every tap.
    if (!active_) {
        basePos_ = rect_->AnchoredPosition();
        active_ = true;
    }
    return true;
}

void PlimoTween::Run(float duration, float delay, Curve scale, bool hold) {
    if (!Begin()) return;
    // Shows the curve's start at once, so the rectangle does not stand at its old scale during the
    // delay or until the first frame.
    engine::Vec2 s = scale(0);
    Apply(s.x, s.y);
    running_ = StartRoutine(Play(duration, delay, std::move(scale), hold));
}

engine::Routine PlimoTween::Play(float duration, float delay, Curve scale, bool hold) {
    const float start = engine::Time::UnscaledNow();
    while (engine::Time::UnscaledNow() < start + delay)
        co_await engine::NextFrame{};
    const float begin = engine::Time::UnscaledNow();
    for (;;) {
        co_await engine::NextFrame{};
        // Clamped, so the last step applies scale(1) exactly however late the frame is. A duration
        // of 0 or less jumps straight to the end.
        float t = duration > 0
                      ? engine::Mathf::Clamp01((engine::Time::UnscaledNow() - begin) / duration)
                      : 1.f;
        engine::Vec2 s = scale(t);
        Apply(s.x, s.y);
        if (t >= 1) break;
    }
    running_ = {};
    // A held effect stays active with its last scale, keeping `basePos_` for the effect that
    // follows.
    if (!hold) Restore();
}

void PlimoTween::Hold(float sx, float sy) {
    if (!Begin()) return;
    Apply(sx, sy);
}

void PlimoTween::Apply(float sx, float sy) {
    engine::RectTransform* rt = rect_.Get();
    if (!rt) return;
    rt->transform().SetLocalScale({sx, sy});
    engine::Vec2 size = rt->Size();
    engine::Vec2 pivot = rt->Pivot();
    // Scaling works about the pivot, so the position makes up for the centre's shift. With the
    // pivot at the top (y = 1), height 40 and sy = 0.84, y moves by 0.16 * -0.5 * 40 = -3.2. A
    // centred pivot needs no shift.
    rt->SetAnchoredPosition(basePos_ + engine::Vec2{(1 - sx) * (0.5f - pivot.x) * size.x,
                                                    (1 - sy) * (0.5f - pivot.y) * size.y});
}

// Returns to the stored position, so a move made by other code during an effect is lost. Does
// nothing when already at rest.
void PlimoTween::Restore() {
    if (!active_) return;
    active_ = false;
    if (engine::RectTransform* rt = rect_.Get()) {
        rt->transform().SetLocalScale({1, 1});
        rt->SetAnchoredPosition(basePos_);
    }
}

// Without this, an object hidden in mid-effect would come back still squashed and shifted.
void PlimoTween::OnDisable() {
    if (running_) StopRoutine(running_);
    running_ = {};
    Restore();
}

}  // namespace plimo
