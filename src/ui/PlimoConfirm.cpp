/*
 * Builds pill buttons, wrapped texts and a modal question card from plain engine objects. Ask lays
 * a dim and a card under one host and uses Words for the question and Pill for the two answers.
 * The dim and both answers share one close function, which lets just the first of them take
 * effect. Pill sizes derive from the width alone, so the art, label and tap area scale together.
 */
#include "ui/PlimoConfirm.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "services/PlimoAudio.h"
#include "services/PlimoLanguage.h"
#include "services/Sfx.h"
#include "ui/PlimoCrispText.h"
#include "ui/PlimoFigmaScreen.h"
#include "ui/PlimoPressFeedback.h"

namespace plimo {
namespace {

// The pill art is 864 x 172 units around its 842 x 152 face.
constexpr float kPillFaceWidth = 842;
// Offset and size of the whole art relative to the face's top-left corner, in art units. Pill
// scales them by its width over kPillFaceWidth.
constexpr engine::Vec2 kPillArtOffset{-11, -2.5f};
constexpr engine::Vec2 kPillArtSize{864, 172};
constexpr float kLabelHeightShare = 0.92f;
constexpr float kLabelSizeShare = 0.4f;

constexpr const char* kHostName = "Confirm";
constexpr float kFrameWidth = 390;
constexpr float kFrameHeight = 844;
constexpr engine::Rect kCard{45, 280.3578f, 300, 283.28445f};
// Relative to the card: the panel runs from -7.478 to 307.478 across a card 300 wide, so it
// overhangs both sides equally.
constexpr engine::Rect kPanel{-7.4780054f, -3.0791788f, 314.956f, 298.53372f};
constexpr engine::Rect kQuestion{24, 26, 252, 92};
constexpr int kQuestionSize = 22;
constexpr float kAnswerX = 28;
constexpr float kAnswerWidth = 244;
constexpr float kNoY = 136;
// One pill height (244 * PillAspect = 44.0475) plus a gap of 14 below kNoY. Changing kAnswerWidth
// changes the pill height and therefore this gap.
constexpr float kYesY = 194.0475f;

// Raycasts are off so that decoration never takes a tap meant for the clear target of a pill.
engine::UiImage* ArtImage(engine::RectTransform& rect, std::string_view key) {
    auto* image = rect.gameObject().AddComponent<engine::UiImage>();
    image->SetSprite(PlimoFigmaScreen::Art(key));
    image->SetRaycastTarget(false);
    return image;
}

engine::Button* PlainButton(engine::GameObject& object) {
    auto* button = object.AddComponent<engine::Button>();
    button->SetTransition(engine::Button::Transition::None);
    return button;
}

}  // namespace

engine::Button* PlimoConfirm::Pill(engine::GameObject* parent, std::string_view name,
                                   std::string_view label, bool blue, float x, float y, float w,
                                   const Font& font, std::function<void()> onClick) {
    const float ph = w * PillAspect;
    // For w = 244 the face is 44.05 high and b is 0.29, so the art becomes about 250.4 x 49.8,
    // starting 3.2 left of and 0.7 above the tap area.
    const float b = w / kPillFaceWidth;
    engine::RectTransform* hit = PlimoFigmaScreen::Rect(name, parent, x, y, w, ph);
    engine::RectTransform* art =
        PlimoFigmaScreen::Rect("Pill", &hit->gameObject(), kPillArtOffset.x * b,
                               kPillArtOffset.y * b, kPillArtSize.x * b, kPillArtSize.y * b);
    ArtImage(*art, blue ? BluePill : CreamPill);

    // The art ignores raycasts, so this clear image over the face is what receives the tap. The
    // overhanging shadow is not part of it.
    auto* target = hit->gameObject().AddComponent<engine::UiImage>();
    target->SetColor(engine::Color::Clear());
    engine::Button* button = PlainButton(hit->gameObject());
    button->SetTargetGraphic(target);
    auto* feedback = hit->gameObject().AddComponent<PlimoPressFeedback>();
    feedback->SetVisual(hit);

    // For w = 244 this is 44.05 * 0.4 = 17.6, rounded to size 18.
    int size = static_cast<int>(engine::Mathf::RoundHalfEven(ph * kLabelSizeShare));
    engine::UiText* text = Words(&hit->gameObject(), label, 0, 0, w, ph * kLabelHeightShare, size,
                                 blue ? engine::Color::White() : Ink, font);
    text->gameObject().SetName("Label");

    // The click sound plays even when no action was given.
    button->OnClick().Add([onClick = std::move(onClick)] {
        PlimoAudio::Play(Sfx::UiClick, ClickVolume, 0, PlimoAudio::DefaultCooldown);
        if (onClick) onClick();
    });
    return button;
}

engine::Button* PlimoConfirm::PillAbove(engine::RectTransform* reference, std::string_view name,
                                        std::string_view label, float lift, const Font& font,
                                        std::function<void()> onClick) {
    if (!reference) return nullptr;
    engine::GameObject* parent = reference->gameObject().Parent();
    const engine::Vec2 size = reference->Size();
    engine::Button* button =
        Pill(parent, name, label, false, 0, 0, size.x, font, std::move(onClick));
    // Pill places its rect from the parent's top-left corner. The reference's anchors replace
    // that, so the position has to be worked out again in the reference's terms.
    auto& rect = *button->gameObject().GetComponent<engine::RectTransform>();
    rect.SetAnchors(reference->AnchorMin(), reference->AnchorMax());
    rect.SetPivot({0, 1});
    const engine::Vec2 at = reference->AnchoredPosition();
    const engine::Vec2 pivot = reference->Pivot();
    // Steps from the reference's pivot to its top-left corner, then up by lift. A 200 x 40
    // reference at (0, -100) with a centred pivot and lift 60 gives (-100, -20).
    rect.SetAnchoredPosition({at.x - pivot.x * size.x, at.y + (1 - pivot.y) * size.y + lift});
    return button;
}

engine::UiText* PlimoConfirm::Words(engine::GameObject* parent, std::string_view korean, float x,
                                    float y, float w, float h, int size, engine::Color colour,
                                    const Font& font) {
    engine::RectTransform* rect = PlimoFigmaScreen::Rect("Text", parent, x, y, w, h);
    auto* text = rect->gameObject().AddComponent<engine::UiText>();
    rect->gameObject().AddComponent<PlimoCrispText>();
    text->SetFont(font);
    // The Korean text serves as the translation key, so callers pass the source text and not a
    // translated one.
    text->SetText(PlimoLanguage::T(korean));
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    // Long texts break into lines within w, and lines that do not fit in h are still drawn.
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    PlimoLanguage::FitFont(*text);
    return text;
}

engine::RectTransform* PlimoConfirm::Ask(engine::GameObject* parent, std::string_view question,
                                         std::string_view yes, const Font& font,
                                         std::function<void()> onYes) {
    // One question at a time: asking again replaces the open card rather than stacking a second
    // one whose answers would both fire.
    if (parent) {
        // Loops over a copy of the child list, because DestroyImmediate changes the real one
        // during the loop.
        for (engine::Transform* child : std::vector(parent->transform().Children())) {
            engine::GameObject& old = child->gameObject();
            // A card that is already closing is left to its own pending destruction.
            if (old.Name() == kHostName && !old.IsDestroying())
                engine::Objects::DestroyImmediate(&old);
        }
    }
    engine::RectTransform* host =
        PlimoFigmaScreen::Rect(kHostName, parent, 0, 0, kFrameWidth, kFrameHeight);
    engine::Ref<engine::GameObject> hostRef = &host->gameObject();
    // The first exit taken closes the card; any later tap in the same frame does nothing.
    auto close = [hostRef, closed = std::make_shared<bool>(false)]() {
        if (*closed || !hostRef) return false;
        *closed = true;
        engine::Objects::Destroy(hostRef.Get());
        return true;
    };

    engine::GameObject* dimObject = engine::GameObject::Create("Dim", &host->gameObject());
    auto& dim = engine::RectTransform::Of(*dimObject);
    // Anchors from -1 to 2 with zero offsets make the dim three times the host in each direction,
    // so it also covers screen area outside the 390 x 844 frame.
    dim.SetAnchors({-1, -1}, {2, 2});
    dim.SetOffsetMin({0, 0});
    dim.SetOffsetMax({0, 0});
    dimObject->AddComponent<engine::UiImage>()->SetColor(Dim);
    PlainButton(*dimObject)->OnClick().Add([close] { close(); });

    engine::RectTransform* card = PlimoFigmaScreen::Rect("Card", &host->gameObject(), kCard.x,
                                                         kCard.y, kCard.width, kCard.height);
    // Gives the card area a graphic of its own above the dim, so a tap between the pills does not
    // count as a tap on the dim and cancel.
    card->gameObject().AddComponent<engine::UiImage>()->SetColor(engine::Color::Clear());
    ArtImage(*PlimoFigmaScreen::Rect("Panel", &card->gameObject(), kPanel.x, kPanel.y, kPanel.width,
                                     kPanel.height),
             Panel);
    Words(&card->gameObject(), question, kQuestion.x, kQuestion.y, kQuestion.width,
          kQuestion.height, kQuestionSize, Ink, font);
    Pill(&card->gameObject(), "Touch confirm no", CancelLabel, true, kAnswerX, kNoY, kAnswerWidth,
         font, [close] { close(); });
    Pill(&card->gameObject(), "Touch confirm yes", yes, false, kAnswerX, kYesY, kAnswerWidth, font,
         [close, onYes = std::move(onYes)] {
             // The card is closed first, and onYes runs only if this tap was the one that closed
             // it. A tap on yes after a cancel therefore confirms nothing.
             if (close() && onYes) onYes();
         });
    host->transform().SetAsLastSibling();
    return host;
}

}  // namespace plimo
