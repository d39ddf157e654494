#include "ui/PlimoMotion.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiImage.h"
#include "ui/PlimoFigmaScreen.h"
#include "ui/PlimoRunner.h"
#include "ui/PlimoTween.h"

namespace plimo {
namespace {

using engine::Mathf;
using engine::Vec2;

constexpr float kPopPeak = 1.1f;
constexpr float kPopRise = 0.6f;  // share of the pop spent rising to the peak
constexpr float kCoinPopShare = 0.2f;
constexpr float kCoinEndScale = 0.7f;

float SecondsSince(double begin) {
    return static_cast<float>(engine::Time::UnscaledNowPrecise() - begin);
}

// A centred-pivot image on a new rectangle of `layer`, hosting its own routine.
engine::RectTransform* EffectImage(const std::string& name, engine::GameObject* layer, Vec2 size,
                                   std::shared_ptr<engine::Sprite> sprite,
                                   engine::UiImage** image) {
    engine::RectTransform* rect = PlimoFigmaScreen::Rect(name, layer, 0, 0, size.x, size.y);
    rect->SetPivot({0.5f, 0.5f});
    auto* img = rect->gameObject().AddComponent<engine::UiImage>();
    img->SetSprite(std::move(sprite));
    img->SetPreserveAspect(true);
    img->SetRaycastTarget(false);
    rect->gameObject().AddComponent<PlimoRunner>();
    if (image) *image = img;
    return rect;
}

}  // namespace

Vec2 PlimoMotion::PressCurve(float t) {
    float k = 1 - (1 - t) * (1 - t);
    return {1 + 0.14f * k, 1 - 0.16f * k};
}

Vec2 PlimoMotion::PuddingWobble(float t) {
    float w = std::cos(3.5f * Mathf::PI * t) * (1 - t) * (1 - t);
    return {1 + 0.12f * w, 1 - 0.15f * w};
}

Vec2 PlimoMotion::BounceCurve(float t, float amount) {
    float s = std::sin(3 * Mathf::PI * t) * (1 - t) * amount;
    return {1 + s, 1 + 0.6f * s};
}

float PlimoMotion::PopCurve(float t) {
    if (t < kPopRise) {
        float u = 1 - t / kPopRise;
        return kPopPeak * (1 - u * u);
    }
    return Mathf::Lerp(kPopPeak, 1, (t - kPopRise) / (1 - kPopRise));
}

void PlimoMotion::Press(engine::RectTransform* rect) {
    if (auto* tween = PlimoTween::On(rect)) tween->Run(PressSeconds, 0, PressCurve, true);
}

void PlimoMotion::Release(engine::RectTransform* rect) {
    if (auto* tween = PlimoTween::On(rect)) tween->Run(ReleaseSeconds, 0, PuddingWobble, false);
}

void PlimoMotion::Pop(engine::RectTransform* rect, float delay, float duration) {
    if (auto* tween = PlimoTween::On(rect)) {
        tween->Run(
            duration, delay,
            [](float t) {
                return Vec2{PopCurve(t), PopCurve(t)};
            },
            false);
    }
}

void PlimoMotion::Flip(engine::RectTransform* rect, float delay, float duration) {
    if (auto* tween = PlimoTween::On(rect)) {
        tween->Run(
            duration, delay,
            [](float t) {
                return Vec2{PopCurve(t), 1};
            },
            false);
    }
}

void PlimoMotion::Bounce(engine::RectTransform* rect, float amount, float duration) {
    if (auto* tween = PlimoTween::On(rect)) {
        tween->Run(
            duration, 0, [amount](float t) { return BounceCurve(t, amount); }, false);
    }
}

Vec2 PlimoMotion::Center(const engine::RectTransform& rect) {
    return engine::RectTransformUtility::WorldCenter(rect);
}

engine::RectTransform* PlimoMotion::FlyCoin(engine::GameObject* layer,
                                            std::shared_ptr<engine::Sprite> sprite,
                                            engine::Ref<engine::RectTransform> from,
                                            engine::Ref<engine::RectTransform> to, float size,
                                            float delay, std::function<void()> arrive) {
    if (!layer) return nullptr;
    engine::RectTransform* coin =
        EffectImage("Flying coin", layer, {size, size}, std::move(sprite), nullptr);
    Vec2 start = from ? Center(*from) : coin->transform().Position().xy();
    coin->gameObject().GetComponent<PlimoRunner>()->Begin(
        CoinFlight(coin, start, to, delay, std::move(arrive)));
    return coin;
}

engine::Routine PlimoMotion::CoinFlight(engine::RectTransform* coin, Vec2 start,
                                        engine::Ref<engine::RectTransform> to, float delay,
                                        std::function<void()> arrive) {
    engine::Transform& t = coin->transform();
    t.SetPosition2D(start);
    t.SetLocalScale({0, 0});
    const double called = engine::Time::UnscaledNowPrecise();
    while (engine::Time::UnscaledNowPrecise() < called + delay)
        co_await engine::NextFrame{};
    engine::Transform* layer = t.Parent();
    Vec2 lift{0, CoinLift * (layer ? layer->LossyScale().y : 1.f)};
    const double begin = engine::Time::UnscaledNowPrecise();
    for (;;) {
        float a = Mathf::Clamp01(SecondsSince(begin) / CoinFlightSeconds);
        Vec2 target = to ? Center(*to) : start;
        float g = a * a * (3 - 2 * a);
        t.SetPosition2D(start + (target - start) * g + lift * std::sin(Mathf::PI * a));
        float s = a < kCoinPopShare
                      ? a / kCoinPopShare
                      : Mathf::Lerp(1, kCoinEndScale, (a - kCoinPopShare) / (1 - kCoinPopShare));
        t.SetLocalScale({s, s});
        if (a >= 1) break;
        co_await engine::NextFrame{};
    }
    if (arrive) arrive();
    engine::Objects::Destroy(&coin->gameObject());
}

void PlimoMotion::BreakHeart(engine::UiImage* heart, engine::GameObject* layer) {
    if (!heart || !heart->GetSprite() || !layer) return;
    engine::RectTransform& rect = heart->rectTransform();
    // The halves match the heart as drawn: its own size grown by every scale above it (a
    // popping heart row), brought into the layer's units.
    Vec2 heartScale = rect.transform().LossyScale();
    Vec2 layerScale = layer->transform().LossyScale();
    Vec2 size = rect.Size();
    if (layerScale.x != 0 && layerScale.y != 0) {
        size = {size.x * heartScale.x / layerScale.x, size.y * heartScale.y / layerScale.y};
    }
    Vec2 start = Center(rect);
    float unit = heartScale.y;
    for (int i = 0; i < 2; ++i) {
        engine::UiImage* image = nullptr;
        engine::RectTransform* half = EffectImage(
            "Heart half", layer, {std::abs(size.x), std::abs(size.y)}, heart->GetSprite(), &image);
        image->SetType(engine::UiImage::Type::Filled);
        image->SetFillMethod(engine::UiImage::FillMethod::Horizontal);
        image->SetFillOrigin(i == 0 ? engine::UiImage::FillOrigin::Left
                                    : engine::UiImage::FillOrigin::Right);
        image->SetFillAmount(0.5f);
        half->gameObject().GetComponent<PlimoRunner>()->Begin(
            HeartHalf(half, start, unit, i == 0 ? -1.f : 1.f));
    }
}

engine::Routine PlimoMotion::HeartHalf(engine::RectTransform* half, Vec2 start, float unit,
                                       float direction) {
    engine::Transform& tr = half->transform();
    auto* image = half->gameObject().GetComponent<engine::UiImage>();
    tr.SetLocalScale({1, 1});
    const double begin = engine::Time::UnscaledNowPrecise();
    for (;;) {
        float t = Mathf::Clamp01(SecondsSince(begin) / HeartBreakSeconds);
        tr.SetPosition2D(start + Vec2{14 * direction * t, 10 * t - 70 * t * t} * unit);
        tr.SetLocalRotation(-35 * direction * t);
        image->SetColor(engine::Color::White().WithAlpha(1 - t * t));
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    engine::Objects::Destroy(&half->gameObject());
}

}  // namespace plimo
