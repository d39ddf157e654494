/*
 * Plays a fixed sequence of interface effects over the viewer's home page. The registered scene
 * holds the viewer and this component side by side; OnUpdate waits until the viewer has a page,
 * notes the time, decorates the page once and then starts the coin, the question and the toast at
 * their set seconds. step_ counts the stages started, so they run once and in order.
 */
#include "ui/MotionShowcase.h"

#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "ui/FigmaViewer.h"
#include "ui/PlimoAlive.h"
#include "ui/PlimoBubbles.h"
#include "ui/PlimoConfirm.h"
#include "ui/PlimoIdle.h"
#include "ui/PlimoMotion.h"
#include "ui/PlimoToast.h"

namespace plimo {
namespace {

constexpr float kPopSeconds = 0.3f;
constexpr float kCoinSize = 28;

std::shared_ptr<engine::Font> TextFont() {
    auto font = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
    return font ? font : engine::Font::Default();
}

}  // namespace

void MotionShowcase::Register() {
    engine::SceneManager::Register(std::string(kSceneName), [] {
        FigmaViewer::BuildScene("Hud/Home");
        engine::GameObject::Create("Motion showcase")->AddComponent<MotionShowcase>();
    });
}

void MotionShowcase::OnUpdate() {
    // The viewer is a separate object, so it is searched for until found and then kept.
    if (!viewer_) viewer_ = engine::Objects::FindFirstOfType<FigmaViewer>();
    FigmaViewer* viewer = viewer_.Get();
    PlimoFigmaScreen* screen = viewer ? viewer->Screen() : nullptr;
    // The clock does not start before the page exists, so a slow build does not eat into the
    // delays.
    if (!screen || !screen->Root()) return;
    double now = engine::Time::UnscaledNowPrecise();
    // The -1 it starts with marks "not decorated yet"; storing the time makes this branch run
    // once.
    if (builtAt_ < 0) {
        builtAt_ = now;
        Decorate();
    }
    double since = now - builtAt_;
    engine::GameObject* page = &screen->Root()->gameObject();
    // At most one stage starts per frame: if a long frame brings `since` to 2 at once, the three
    // stages start on three successive frames.
    if (step_ == 0 && since >= CoinAt) {
        // Counted up before the lookups, so a page without these entries skips the coin instead of
        // trying again each frame.
        ++step_;
        PlimoFigmaScreen::Entry* start = screen->Find("btn/게임 시작");
        PlimoFigmaScreen::Entry* coins = screen->Find("coin-icon");
        auto* icon = coins ? dynamic_cast<engine::UiImage*>(coins->graphic.Get()) : nullptr;
        if (start && icon) {
            // Captured by value below, since the callback can run after `coins` has gone out of
            // scope.
            engine::Ref<engine::RectTransform> counter = coins->rect;
            PlimoMotion::FlyCoin(page, icon->GetSprite(), start->rect, counter, kCoinSize, 0,
                                 [counter] { PlimoMotion::Bounce(counter.Get(), 0.25f, 0.4f); });
        }
    } else if (step_ == 1 && since >= AskAt) {
        ++step_;
        // Asked on the page's parent rather than on the page, unlike the coin.
        engine::RectTransform* host =
            PlimoConfirm::Ask(page->Parent(), "게임을 그만둘까요?", "그만두기", TextFont(), {});
        // The pop goes to the card alone, not to the host around it.
        if (engine::Transform* card = host->transform().Find("Card")) {
            PlimoMotion::Pop(card->gameObject().GetComponent<engine::RectTransform>(), 0,
                             kPopSeconds);
        }
    } else if (step_ == 2 && since >= ToastAt) {
        ++step_;
        PlimoToast::Show("코인 100개를 받았어요!", TextFont());
    }
}

// Uses viewer, screen and root unchecked, so it must be called only after OnUpdate has found all
// three.
void MotionShowcase::Decorate() {
    PlimoFigmaScreen* screen = viewer_->Screen();
    PlimoBubbles::Fill(&screen->Root()->gameObject(), BubbleCount);
    if (PlimoFigmaScreen::Entry* plimo = screen->Find("plimo")) {
        auto* image = dynamic_cast<engine::UiImage*>(plimo->graphic.Get());
        PlimoIdle::PackPtr pack = PlimoIdle::For("");
        // Without an image or a pack the page keeps its authored sprite.
        if (image && pack) {
            image->SetSprite(pack->Rest());
            image->SetPreserveAspect(true);
            PlimoIdle::Watch(&image->gameObject());
        }
    }
    if (PlimoFigmaScreen::Entry* sign = screen->Find("top/sign")) {
        // A sway's amount is in degrees and a hop's in layout units: 1.5 degrees over 3 seconds
        // here, 10 units every 2 seconds below, shifted by half a period.
        PlimoAlive::On(sign->rect.Get(), PlimoAlive::Kind::Sway, 1.5f, 3, 0);
    }
    if (PlimoFigmaScreen::Entry* cupcake = screen->Find("cupcake")) {
        PlimoAlive::On(cupcake->rect.Get(), PlimoAlive::Kind::Hop, 10, 2, 0.5f);
    }
}

}  // namespace plimo
