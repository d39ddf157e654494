/*
 * Moves a rectangle in an endless loop by giving it an offset, a scale and a turn late in each
 * frame. PoseAt works out the pose from time and settings alone, and OnLateUpdate applies it. The
 * offset is added to the anchored position and remembered in applied_, so that the next frame adds
 * just the change and OnDisable can take it out. Scale and rotation are overwritten outright, so
 * values set by other code do not last while the motion runs.
 */
#include "ui/PlimoAlive.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/PlimoTween.h"

namespace plimo {

using engine::Mathf;
using engine::Vec2;

PlimoAlive* PlimoAlive::On(engine::RectTransform* target, Kind kind, float amount, float period,
                           float phase) {
    if (!target) return nullptr;
    auto* alive = target->gameObject().AddComponent<PlimoAlive>();
    alive->kind = kind;
    alive->amount = amount;
    alive->period = period;
    alive->phase = phase;
    alive->rect = target;
    return alive;
}

PlimoAlive::Pose PlimoAlive::PoseAt(double time) const {
    // MinPeriod prevents a division by zero. Time stays a double until whole cycles are cut off,
    // as a float would grow coarse over a long run. At 3.5 s with period 2 and phase 0.5 the cycle
    // is 2.25, so p = 0.25, the wave's peak.
    double cycle = time / std::max(MinPeriod, period) + phase;
    float p = static_cast<float>(cycle - std::floor(cycle));
    float w = std::sin(2 * Mathf::PI * p);
    Pose pose;
    switch (kind) {
        case Kind::Bob:
            pose.offset = {0, w * amount};
            break;
        case Kind::Sway:
            pose.rotation = w * amount;
            break;
        case Kind::Breathe:
            // The width swells by 0.6 of the height's share: an amount of 0.05 peaks at 1.03 by
            // 1.05.
            pose.scale = {1 + 0.6f * w * amount, 1 + w * amount};
            break;
        case Kind::Hop: {
            // Zero while at rest, then 0 to 1 over the last 22% of the period: p = 0.89 gives 0.5,
            // the top of the jump.
            float h = Mathf::Clamp01((p - HopStart) / (1 - HopStart));
            if (h > 0 && h < 1) {
                float s = std::sin(Mathf::PI * h);
                float d = h > HopLanding
                              ? 0.12f * std::sin(Mathf::PI * (h - HopLanding) / (1 - HopLanding))
                              : 0.f;
                // Stretched in the air and squashed on landing: at h = 0.9, d is 0.12 and the
                // scale about 1.11 by 0.90.
                pose.scale = {1 + d - 0.04f * s, 1 - d + 0.06f * s};
                pose.offset = {0, s * amount};
            }
            break;
        }
    }
    return pose;
}

engine::RectTransform* PlimoAlive::Target() {
    if (!rect) rect = gameObject().GetComponent<engine::RectTransform>();
    return rect.Get();
}

void PlimoAlive::OnLateUpdate() {
    engine::RectTransform* target = Target();
    if (!target) return;
    if (!lookedForTween_) {
        tween_ = target->gameObject().GetComponent<PlimoTween>();
        // Stays false while no tween is found, so one added later is still picked up.
        lookedForTween_ = static_cast<bool>(tween_);
    }
    // applied_ is left alone here, as the offset it records is still part of the position.
    if (PlimoTween* tween = tween_.Get(); tween && tween->Busy()) return;

    Pose pose = PoseAt(engine::Time::UnscaledNowPrecise());
    // Turn and grow about a fixed point: the centre, or for a sway the top edge's middle.
    Vec2 size = target->Size();
    Vec2 pivot = target->Pivot();
    // The fixed point as seen from the pivot: for a 100 x 40 rectangle with pivot (0, 1) the
    // centre is (50, -20).
    Vec2 c{size.x * (0.5f - pivot.x), size.y * ((kind == Kind::Sway ? 1.f : 0.5f) - pivot.y)};
    Vec2 scaled = Vec2::Scale(pose.scale, c);
    float rad = pose.rotation * Mathf::Deg2Rad;
    Vec2 turned{scaled.x * std::cos(rad) - scaled.y * std::sin(rad),
                scaled.x * std::sin(rad) + scaled.y * std::cos(rad)};
    // Scale and rotation act about the pivot and would carry the fixed point from c to `turned`;
    // adding c - turned brings it back.
    Vec2 next = pose.offset + c - turned;
    // Adds only the difference: after an offset of 3, a new one of 5 moves the rectangle by 2, and
    // the layout's own position is kept underneath.
    target->SetAnchoredPosition(target->AnchoredPosition() + (next - applied_));
    applied_ = next;
    target->transform().SetLocalScale(pose.scale);
    target->transform().SetLocalRotation(pose.rotation);
}

void PlimoAlive::OnDisable() {
    engine::RectTransform* target = rect.Get();
    if (!target) return;
    target->SetAnchoredPosition(target->AnchoredPosition() - applied_);
    // Cleared so that enabling the motion again starts from the plain position.
    applied_ = {};
    target->transform().SetLocalScale({1, 1});
    target->transform().SetLocalRotation(0);
}

}  // namespace plimo
