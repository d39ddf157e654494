/*
 * Builds a toast on a PlimoOverlay root that takes no touches, and lets a routine on that root
 * slide it in, hold it, fade it and destroy it. Show first removes the toast on screen, so
 * `current_` refers to the newest one. The "Toast" rectangle is what moves; the pill picture and
 * the text are its children and follow it.
 */
#include "ui/PlimoToast.h"

#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "services/PlimoLanguage.h"
#include "ui/PlimoConfirm.h"
#include "ui/PlimoCrispText.h"
#include "ui/PlimoFigmaScreen.h"
#include "ui/PlimoOverlay.h"

namespace plimo {
namespace {

constexpr engine::Vec2 kToastSize{230, 41.520187f};
// The pill is about 6 wider and 5.5 higher than the toast, and shifted down by about 2; the text
// is laid out in the toast's rectangle, not the pill's.
constexpr engine::Vec2 kPillSize{236.0095f, 46.98337f};
constexpr engine::Vec2 kPillOffset{0, -2.0486937f};

engine::RectTransform& Child(const char* name, engine::GameObject& parent) {
    return engine::RectTransform::Of(*engine::GameObject::Create(name, &parent));
}

}  // namespace

PlimoToast* PlimoToast::Show(std::string_view korean, const std::shared_ptr<engine::Font>& font) {
    // Destroyed at once rather than left to fade, which also ends its routine, so two toasts never
    // overlap.
    if (PlimoToast* old = current_.Get()) engine::Objects::DestroyImmediate(&old->gameObject());
    current_.Reset();

    engine::GameObject* root = PlimoOverlay::Make("Plimo toast", SortOrder, false);
    engine::RectTransform& toast = Child("Toast", *root);
    // Anchor and pivot both sit at the top centre, so Top = -96 puts the toast's upper edge 96
    // design units below the screen's top on any height.
    toast.SetAnchors({0.5f, 1}, {0.5f, 1});
    toast.SetPivot({0.5f, 1});
    toast.SetSizeDelta(kToastSize);
    toast.SetAnchoredPosition({0, Top});

    engine::RectTransform& pill = Child("Pill", toast.gameObject());
    pill.SetSizeDelta(kPillSize);
    pill.SetAnchoredPosition(kPillOffset);
    auto* art = pill.gameObject().AddComponent<engine::UiImage>();
    art->SetSprite(PlimoFigmaScreen::Art(PlimoConfirm::CreamPill));
    art->SetRaycastTarget(false);

    engine::RectTransform& label = Child("Text", toast.gameObject());
    label.SetAnchors({0, 0}, {1, 1});
    label.SetOffsetMin({0, 0});
    label.SetOffsetMax({0, 0});
    auto* text = label.gameObject().AddComponent<engine::UiText>();
    label.gameObject().AddComponent<PlimoCrispText>();
    text->SetFont(font);
    // `korean` is the source text given to PlimoLanguage for translation; Text() reports what the
    // label then holds.
    text->SetText(PlimoLanguage::T(korean));
    text->SetFontSize(TextSize);
    text->SetColor(PlimoConfirm::Ink);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    PlimoLanguage::FitFont(*text);

    auto* self = root->AddComponent<PlimoToast>();
    // The fields are set before StartRoutine because Life uses the group and the rectangle without
    // a null check.
    self->text_ = text->GetText();
    self->group_ = root->GetComponent<engine::CanvasGroup>();
    self->toast_ = &toast;
    current_ = self;
    self->StartRoutine(self->Life());
    return self;
}

void PlimoToast::TellWhenNotSaving(const std::shared_ptr<engine::Font>& font) {
    // Goes through Show, so it replaces a toast that is already up.
    if (!engine::Prefs::Storing()) Show("진행이 저장되지 않아요", font);
}

engine::Routine PlimoToast::Life() {
    for (float t = 0; t < FadeIn; t += engine::Time::UnscaledDelta()) {
        group_->SetAlpha(t / FadeIn);
        // Starts 16 above the resting place: y is -80 at t = 0, -88 halfway and close to -96 at
        // the end.
        toast_->SetAnchoredPosition({0, Top + Slide * (1 - t / FadeIn)});
        co_await engine::NextFrame{};
    }
    // The loop leaves before t reaches FadeIn, so the exact end values are set here; HoldThenFade
    // relies on the alpha being 1.
    group_->SetAlpha(1);
    toast_->SetAnchoredPosition({0, Top});
    co_await PlimoOverlay::HoldThenFade(group_, Hold, FadeOut);
    // The comparison keeps an ending toast from clearing the reference to a newer one.
    if (current_.Get() == this) current_.Reset();
    engine::Objects::Destroy(&gameObject());
}

}  // namespace plimo
