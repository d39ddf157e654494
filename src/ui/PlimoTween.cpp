#include "ui/PlimoTween.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace plimo {

PlimoTween& PlimoTween::On(engine::RectTransform& rect) {
    auto* tween = rect.gameObject().GetComponent<PlimoTween>();
    if (!tween) tween = rect.gameObject().AddComponent<PlimoTween>();
    tween->rect_ = &rect;
    return *tween;
}

bool PlimoTween::CanPlay() const {
    return Enabled() && !IsDestroying() && gameObject().ActiveInHierarchy() && rect_;
}

void PlimoTween::Begin() {
    StopRoutine(running_);
    running_ = {};
    if (!active_) {
        basePos_ = rect_->AnchoredPosition();
        active_ = true;
    }
}

void PlimoTween::Run(float duration, float delay, Curve scale, bool hold) {
    if (!CanPlay() || !scale) return;
    Begin();
    engine::Vec2 first = scale(0);
    Apply(first.x, first.y);
    running_ = StartRoutine(Play(duration, delay, std::move(scale), hold));
}

void PlimoTween::Hold(float sx, float sy) {
    if (!CanPlay()) return;
    Begin();
    Apply(sx, sy);
}

engine::Routine PlimoTween::Play(float duration, float delay, Curve scale, bool hold) {
    const double start = engine::Time::UnscaledNowPrecise();
    while (engine::Time::UnscaledNowPrecise() < start + delay)
        co_await engine::NextFrame{};
    const double begin = engine::Time::UnscaledNowPrecise();
    for (;;) {
        float t = duration > 0 ? engine::Mathf::Clamp01(static_cast<float>(
                                     (engine::Time::UnscaledNowPrecise() - begin) / duration))
                               : 1.f;
        engine::Vec2 s = scale(t);
        Apply(s.x, s.y);
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    running_ = {};
    if (!hold) Restore();
}

void PlimoTween::Apply(float sx, float sy) {
    engine::RectTransform* rect = rect_.Get();
    if (!rect) return;
    rect->transform().SetLocalScale({sx, sy});
    engine::Vec2 size = rect->Size();
    engine::Vec2 pivot = rect->Pivot();
    rect->SetAnchoredPosition(basePos_ + engine::Vec2{(1 - sx) * (0.5f - pivot.x) * size.x,
                                                      (1 - sy) * (0.5f - pivot.y) * size.y});
}

void PlimoTween::Restore() {
    if (!active_) return;
    active_ = false;
    engine::RectTransform* rect = rect_.Get();
    if (!rect) return;
    rect->transform().SetLocalScale({1, 1});
    rect->SetAnchoredPosition(basePos_);
}

void PlimoTween::OnDisable() {
    StopRoutine(running_);
    running_ = {};
    Restore();
}

}  // namespace plimo
