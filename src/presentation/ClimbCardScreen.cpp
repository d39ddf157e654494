/*
 * Builds the popup in which a run offers its cards and keeps it in step with GameLoop. Build makes
 * the whole tree once and leaves it inactive; Update then reads the offer, repaints what changed
 * and plays the entrance when the offer is new. Tapping a card only moves selected_, and the
 * select button passes its click on to the hidden Take button of that card. Card descriptions come
 * in through disabled source labels, handed out in choices_, and Update shows a highlighted copy
 * of them. The sweet or grumpy look follows from the kind of offer.
 */
#include "presentation/ClimbCardScreen.h"

#include <algorithm>
#include <regex>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "menus/PlimoPrototype.h"
#include "presentation/PlimoClimbUi.h"
#include "run/GameLoop.h"
#include "services/AugmentRow.h"
#include "services/GameTables.h"
#include "services/PlimoLanguage.h"
#include "services/PlimoViewport.h"
#include "ui/FigmaSurface.h"
#include "ui/PlimoFigmaScreen.h"
#include "ui/PlimoIdle.h"
#include "ui/PlimoMotion.h"
#include "ui/PlimoPressFeedback.h"

namespace plimo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using UI = PlimoClimbUi;

constexpr const char* SweetTitle = "달콤 카드 선택";
constexpr const char* GrumpyTitle = "심술 카드 선택";
constexpr const char* RerollWord = "새로고침";
constexpr const char* SelectWord = "선택하기";
constexpr Color DimColor{0.1882353f, 0.11372549f, 0.21960784f, 0.49019608f};
constexpr float PopupArtW = 1276;
// Width of the panel picture's unstretched edge, on the same scale as PopupArtW; Build converts it
// to the texture's own pixels.
constexpr float PopupArtCap = 150;
constexpr float PopupArtUnits = 397.42084f;
constexpr float PopSeconds = 0.3f;
constexpr float FlipStagger = 0.08f;
constexpr float FlipSeconds = 0.32f;
constexpr float DimmedReroll = 0.55f;

// Positions and sizes in this screen are written in design pixels and pass through here once. Font
// sizes do not: they go to the labels as they are.
float Px(float design) {
    return design * ClimbCardScreen::P;
}

// Sweet and grumpy colours of one use.
struct Pair {
    // Colours are bare hex digits without a leading mark, since UI::Hex takes them so and
    // Highlight adds the mark itself.
    const char* sweet;
    const char* grumpy;
    const char* Of(bool hard) const { return hard ? grumpy : sweet; }
};
constexpr Pair BadgeFace{"ffe4dd", "eee2f6"};
constexpr Pair BadgeInk{"97354e", "6d428e"};
constexpr Pair PickedFace{"fff3ee", "f9f0fb"};
constexpr Pair PickedBorder{"b94b63", "8656ad"};
constexpr Pair OtherBorder{"efd5c6", "e3d6e9"};
constexpr Pair Plate{"fff0e0", "f1e8f6"};
constexpr const char* OtherFace = "fffdfa";

// Sets both gradient ends alike, so the face stays one flat colour. An empty border means a clear
// one. The width is used as given, so callers scale it with Px first, unlike Face, which scales
// its own arguments.
void Recolor(FigmaSurface* s, std::string_view face, std::string_view border, float width) {
    if (!s) return;
    const Color c = UI::Hex(face);
    s->SetTopColor(c);
    s->SetBottomColor(c);
    s->SetBorderColor(border.empty() ? Color::Clear() : UI::Hex(border));
    s->SetBorderWidth(width);
    s->SetVerticesDirty();
}

// Takes design pixels and scales them here. The surface is made a raycast target because ButtonOn
// puts its button on this same object, which has to receive the taps.
FigmaSurface* Face(GameObject* parent, float x, float y, float w, float h, std::string_view hex,
                   float radius, std::string_view border, float borderWidth) {
    const Color c = UI::Hex(hex);
    FigmaSurface* s = UI::Surface(parent, Px(x), Px(y), Px(w), Px(h), c, c, Px(radius),
                                  UI::Hex(border), Px(borderWidth));
    s->SetRaycastTarget(true);
    return s;
}

engine::UiText* Text(GameObject* parent, std::string_view value, float x, float y, float w, float h,
                     int size, std::string_view hex, bool bold, TextAnchor align,
                     PlimoClimbUi& ui) {
    engine::UiText* t = UI::Label(parent, value, Px(x), Px(y), Px(w), Px(h), size, align,
                                  bold ? ui.BoldFont() : ui.RegularFont());
    t->SetColor(UI::Hex(hex));
    return t;
}

void BestFit(engine::UiText* t, int min, int max) {
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(min);
    t->SetResizeTextMaxSize(max);
}

// The button's own transition is turned off, which leaves the press look to PlimoPressFeedback
// alone.
engine::Button* ButtonOn(FigmaSurface* face) {
    auto* button = face->gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->SetTransition(engine::Button::Transition::None);
    face->gameObject().AddComponent<PlimoPressFeedback>()->SetButton(button);
    return button;
}

// Design y runs downward and anchored y upward, hence the minus sign. The x is kept, so a label
// can be moved up or down without knowing its column.
void SetY(engine::UiText* text, float designY) {
    if (!text) return;
    auto& r = text->rectTransform();
    r.SetAnchoredPosition({r.AnchoredPosition().x, -Px(designY)});
}

}  // namespace

// Wraps each match of UI::Numbers in bold and the kind's ink, so a matched 20 in a sweet card's
// text shows bold in 97354e. In the replacement, $& stands for the matched text itself. The result
// is markup, so it belongs only in a label with rich text on. The pattern is compiled once, on
// first use.
std::string ClimbCardScreen::Highlight(std::string_view plain, bool hard) {
    if (plain.empty()) return std::string(plain);
    static const std::regex numbers(UI::Numbers);
    const std::string open = std::string("<color=#") + BadgeInk.Of(hard) + "><b>";
    return std::regex_replace(std::string(plain), numbers, open + "$&</b></color>");
}

// Identifies an offer so that Update can tell a new one from the one on show. Sweet cards a, b and
// c with 7 candidates left give "Pa,b,c7"; an empty slot leaves its place blank, as in "Pa,,c7".
// Because the count is part of the key, the same cards with a different number left still read as
// a new offer.
std::string ClimbCardScreen::OfferKey(bool hard, const std::vector<std::string>& ids,
                                      int remaining) {
    std::string key = hard ? "H" : "P";
    for (size_t i = 0; i < ids.size(); ++i)
        key += (i ? "," : "") + ids[i];
    return key + std::to_string(remaining);
}

// An empty id gives null without a load, which ShowCard relies on for an empty slot.
std::shared_ptr<engine::Sprite> ClimbCardScreen::CardArt(std::string_view cardId) {
    if (cardId.empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>(std::string(CardsFolder) + std::string(cardId));
}

engine::GameObject* ClimbCardScreen::Root() const {
    return screen_ ? &screen_->gameObject() : nullptr;
}

// An index out of range picks the nearest end. Nothing is drawn here: resetting shownSelection_
// defeats Paint's early return, so the next Update repaints even if the same card was tapped
// again.
void ClimbCardScreen::SelectCard(int index) {
    shownSelection_ = -1;
    selected_ = std::clamp(index, 0, CardCount - 1);
}

// Meant to run once: BuildCard appends to choices_, so a second call would add another set of
// entries after the first.
void ClimbCardScreen::Build(PlimoClimbUi& ui) {
    // Every card's picture and both kinds' ticks load with the screen, not in the frame a card
    // first shows; the panel and the cards' pictures are let go again until an offer is due.
    for (const std::string& id : AugmentRow::PlimoLeapCards())
        art_.Add(CardArt(id));
    art_.Add(PlimoFigmaScreen::Art("card_popup_panel"));
    for (const char* kind : {"sweet", "grumpy"}) {
        PlimoFigmaScreen::Art(std::string("card_check_") + kind);
        PlimoFigmaScreen::Art(std::string("card_radio_") + kind);
    }
    const engine::Vec2 frame = PlimoViewport::DesignSize;
    engine::RectTransform* screen =
        PlimoFigmaScreen::Rect("Cards", &ui.Root()->gameObject(), 0, 0, frame.x, frame.y);
    screen_ = screen;
    // Made before the popup, so it lies beneath it and darkens what is behind.
    engine::RectTransform* dim = UI::Stretch("Dim", &screen->gameObject());
    dim->gameObject().AddComponent<engine::UiImage>()->SetColor(DimColor);

    engine::RectTransform* popup =
        PlimoFigmaScreen::Rect("Card popup", &screen->gameObject(), (frame.x - Px(PopupW)) / 2,
                               (frame.y - Px(PopupH)) / 2, Px(PopupW), Px(PopupH));
    UI::Centre(popup);
    popup_ = popup;
    GameObject* p = &popup->gameObject();

    // Starts left of and above the popup's own box, so the picture's edge reaches past the area
    // the cards are laid out in.
    engine::RectTransform* art =
        PlimoFigmaScreen::Rect("Popup art", p, Px(-66), Px(-38), Px(PopupArtW), Px(1302));
    auto* artImage = art->gameObject().AddComponent<engine::UiImage>();
    if (auto sprite = PlimoFigmaScreen::Art("card_popup_panel")) {
        // Both the slice border and the multiplier scale with the texture's width, so the corners
        // keep their size at any resolution. A texture 1276 wide gets a border of 150 and a
        // multiplier of about 3.21; one 638 wide gets 75 and about 1.61. The ratio is about 46.7
        // in both cases.
        const float width = sprite->TextureRect().width;
        artImage->SetSprite(
            PlimoFigmaScreen::Sliced("card_popup_panel", width * PopupArtCap / PopupArtW));
        artImage->SetType(engine::UiImage::Type::Sliced);
        artImage->SetPixelsPerUnitMultiplier(width / PopupArtUnits);
    } else {
        artImage->SetColor(UI::Hex("fffaf4"));
    }

    title_ = Text(p, PlimoLanguage::T(SweetTitle), 60, 54, 820, 86, 24, UI::CardInk, true,
                  TextAnchor::MiddleLeft, ui);
    // Translated titles differ in length, so the text may shrink from 24 down to 10 to stay in its
    // box.
    BestFit(title_.Get(), 10, 24);
    // The radius is half of the height of 71, which rounds the ends fully.
    FigmaSurface* badge = UI::Flat(p, Px(941), Px(54), Px(145), Px(71), BadgeFace.sweet, Px(35.5f));
    stepBadge_ = badge;
    step_ = Text(&badge->gameObject(), "1 / 2", 0, 0, 145, 71, 13, BadgeInk.sweet, true,
                 TextAnchor::MiddleCenter, ui);

    for (int i = 0; i < CardCount; ++i)
        BuildCard(ui, p, i);
    BuildReroll(ui, p);
    BuildSelect(ui, p);
    // Starts hidden. Until Root() is active, Update does no more than ask for the art and forget
    // the last offer.
    screen->gameObject().SetActive(false);
    art_.Want(false);
}

// Fills slot i of each per-card array. Cards must be built in index order, since choices_ is
// appended to and its entry i has to belong to card i.
void ClimbCardScreen::BuildCard(PlimoClimbUi& ui, GameObject* popup, int i) {
    const auto at = static_cast<size_t>(i);
    // Rows are 269 design pixels apart: the three cards start at 181, 450 and 719.
    engine::RectTransform* card =
        PlimoFigmaScreen::Rect("card/" + std::to_string(i + 1), popup, Px(58),
                               Px(181 + 269 * static_cast<float>(i)), Px(1028), Px(RowH));
    UI::Centre(card);
    rects_[at] = card;
    GameObject* c = &card->gameObject();
    FigmaSurface* face = Face(c, 0, 0, 1028, RowH, OtherFace, 44, OtherBorder.sweet, 2);
    frames_[at] = face;
    thumbs_[at] = UI::Flat(c, Px(19), Px(41), Px(174), Px(166), Plate.sweet, Px(33));
    engine::RectTransform* sticker =
        PlimoFigmaScreen::Rect("Face", c, Px(34), Px(52), Px(144), Px(145));
    auto* stickerImage = sticker->gameObject().AddComponent<engine::UiImage>();
    stickerImage->SetPreserveAspect(true);
    stickerImage->SetRaycastTarget(false);
    stickers_[at] = stickerImage;

    engine::UiText* title =
        Text(c, "", 223, TitleY, 700, 70, 19, UI::CardInk, true, TextAnchor::MiddleLeft, ui);
    BestFit(title, 9, 19);
    titles_[at] = title;
    // Holds the plain description and is never drawn, as the label is disabled. ShowCard reads it
    // and writes the highlighted version to the body, so the markup never gets back into the
    // source. Px(1 / P) comes to 1, a box of one unit.
    engine::UiText* source =
        Text(c, "", 0, 0, 1 / P, 1 / P, 8, UI::CardInk, false, TextAnchor::UpperLeft, ui);
    source->gameObject().SetName("Description source");
    source->SetEnabled(false);
    sources_[at] = source;
    engine::UiText* body =
        Text(c, "", 223, BodyY, 700, 128, 14, UI::CardEffect, false, TextAnchor::UpperLeft, ui);
    // Highlight's colour and bold tags need this; without it they would show as text.
    body->SetSupportRichText(true);
    body->SetLineSpacing(1);
    bodies_[at] = body;

    engine::RectTransform* tick =
        PlimoFigmaScreen::Rect("Tick", c, Px(948), Px(98), Px(52), Px(52));
    auto* tickImage = tick->gameObject().AddComponent<engine::UiImage>();
    tickImage->SetRaycastTarget(false);
    tickImage->SetPreserveAspect(true);
    ticks_[at] = tickImage;

    // A tap on the card only selects it. Taking it needs the select button.
    engine::Button* select = ButtonOn(face);
    select->OnClick().Add([this, i] {
        UI::Sound("tap");
        SelectCard(i);
    });
    cardButtons_[at] = select;

    // Has no size and no picture, so it is there to be clicked from code, by the select button. It
    // is a child of the card, so hiding the card also makes it inactive.
    engine::RectTransform* take = PlimoFigmaScreen::Rect("Take", c, 0, 0, 0, 0);
    auto* taker = take->gameObject().AddComponent<engine::Button>();
    taker->SetTransition(engine::Button::Transition::None);
    takers_[at] = taker;
    choices_.push_back({taker, title, source, {}});
}

// Builds the button and the badge that shows the rerolls left. The click handler added here only
// plays the sound; the button is kept in reroll_.
void ClimbCardScreen::BuildReroll(PlimoClimbUi& ui, GameObject* popup) {
    engine::RectTransform* r =
        PlimoFigmaScreen::Rect("Reroll", popup, Px(58), Px(1004), Px(503), Px(112));
    GameObject* o = &r->gameObject();
    FigmaSurface* face = Face(o, 0, 0, 503, 112, OtherFace, 34, "ebcbb7", 2);
    GameObject* f = &face->gameObject();
    engine::UiImage* icon =
        UI::ArtImage(f, "card_refresh_icon", Px(84), Px(33), Px(39), Px(44), true);
    icon->SetColor(UI::Hex("57405b"));
    engine::UiText* text = Text(f, PlimoLanguage::T(RerollWord), 136, 28, 190, 56, 16, "57405b",
                                true, TextAnchor::MiddleLeft, ui);
    BestFit(text, 8, 16);
    rerollText_ = text;
    FigmaSurface* badge = UI::Flat(f, Px(332), Px(30), Px(79), Px(53), BadgeFace.sweet, Px(26.5f));
    rerollBadge_ = badge;
    engine::UiText* count = Text(&badge->gameObject(), "", 0, 0, 79, 53, 11, BadgeInk.sweet, true,
                                 TextAnchor::MiddleCenter, ui);
    count->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    BestFit(count, 6, 11);
    rerollCount_ = count;
    engine::UiText* source =
        Text(o, "", 0, 0, 1 / P, 1 / P, 8, UI::CardInk, false, TextAnchor::UpperLeft, ui);
    source->gameObject().SetName("Reroll source");
    source->SetEnabled(false);
    rerollSource_ = source;
    engine::Button* button = ButtonOn(face);
    button->OnClick().Add([] { UI::Sound("tap"); });
    reroll_ = button;
    // The group sits on the outer object, so face, icon, text and badge fade together.
    rerollGroup_ = o->AddComponent<engine::CanvasGroup>();
}

void ClimbCardScreen::BuildSelect(PlimoClimbUi& ui, GameObject* popup) {
    engine::RectTransform* r =
        PlimoFigmaScreen::Rect("Touch select card", popup, Px(583), Px(1004), Px(503), Px(118));
    GameObject* o = &r->gameObject();
    // A darker plate of the same size, 6 lower than the face, shows as a lip under it. That is why
    // the outer box is 118 tall: 112 for the face plus 6.
    UI::Flat(o, 0, Px(6), Px(503), Px(112), "0754ba", Px(34));
    FigmaSurface* face = UI::Surface(o, 0, 0, Px(503), Px(112), UI::Hex("168efa"),
                                     UI::Hex("0765dc"), Px(34), UI::Hex("66b5fb"), Px(2));
    face->SetRaycastTarget(true);
    engine::UiText* label = Text(&face->gameObject(), PlimoLanguage::T(SelectWord), 0, 0, 503, 112,
                                 16, "ffffff", true, TextAnchor::MiddleCenter, ui);
    label->gameObject().SetName("Select label");
    engine::Button* button = ButtonOn(face);
    button->OnClick().Add([this] {
        // Looks up the selected card at the moment of the click, not when the button was built. If
        // that card is hidden or its Take button is disabled, nothing happens and no sound plays.
        engine::Button* take = takers_[static_cast<size_t>(std::clamp(selected_, 0, 2))].Get();
        if (!take || !take->gameObject().ActiveInHierarchy() || !take->Interactable()) return;
        UI::Sound("tap");
        take->Click();
    });
    select_ = button;
}

// Recolours everything that depends on the kind or the selection, and returns at once when neither
// has changed. shownHard_ is empty before the first call, so that one always paints. Setting
// shownSelection_ to -1 forces a repaint.
void ClimbCardScreen::Paint(bool hard) {
    if (shownHard_ && *shownHard_ == hard && shownSelection_ == selected_) return;
    shownHard_ = hard;
    shownSelection_ = selected_;
    for (FigmaSurface* badge : {stepBadge_.Get(), rerollBadge_.Get()})
        Recolor(badge, BadgeFace.Of(hard), "", 0);
    for (engine::UiText* t : {step_.Get(), rerollCount_.Get()}) {
        if (t) t->SetColor(UI::Hex(BadgeInk.Of(hard)));
    }
    const std::string kind = hard ? "grumpy" : "sweet";
    for (int i = 0; i < CardCount; ++i) {
        const auto at = static_cast<size_t>(i);
        const bool picked = i == selected_;
        // The picked card is marked three ways: a tinted face, a stronger border colour and a
        // border of 4 instead of 2.
        Recolor(frames_[at].Get(), picked ? PickedFace.Of(hard) : OtherFace,
                picked ? PickedBorder.Of(hard) : OtherBorder.Of(hard), Px(picked ? 4 : 2));
        Recolor(thumbs_[at].Get(), Plate.Of(hard), "", 0);
        if (engine::UiImage* tick = ticks_[at].Get()) {
            auto sprite = PlimoFigmaScreen::Art((picked ? "card_check_" : "card_radio_") + kind);
            // With no picture for the tick the image is switched off, so no blank box is drawn.
            tick->SetEnabled(sprite != nullptr);
            tick->SetSprite(std::move(sprite));
        }
    }
}

// Index i must be within the offer; Update calls this only for such cards. The row itself may be
// null.
void ClimbCardScreen::ShowCard(const GameLoop& loop, int i, bool hard) {
    const auto at = static_cast<size_t>(i);
    const AugmentRow* row = loop.Offer()[at];
    if (engine::Button* b = cardButtons_[at].Get()) b->SetInteractable(loop.CanChooseAugment());
    if (engine::UiImage* sticker = stickers_[at].Get()) {
        if (auto art = CardArt(row ? row->id : "")) {
            if (sticker->GetSprite() != art) sticker->SetSprite(art);
        } else {
            // A card without a picture of its own shows the equipped creature instead. Packs are
            // compared, not sprites, so a sticker already showing another sprite of the same pack
            // is left alone and its motion is not set back by every Update.
            auto plimo = PlimoPrototype::EquippedHudPlimo();
            PlimoIdle::PackPtr shown = PlimoIdle::Of(sticker->GetSprite().get());
            if (!shown || shown != PlimoIdle::Of(plimo.get())) sticker->SetSprite(plimo);
            PlimoIdle::Watch(&sticker->gameObject());
        }
        sticker->SetEnabled(sticker->GetSprite() != nullptr);
    }
    engine::UiText* source = sources_[at].Get();
    engine::UiText* body = bodies_[at].Get();
    if (!source || !body) return;
    // The highlighted text doubles as the change check: the same text and kind give the same
    // string, and measuring and moving the labels is skipped.
    const std::string text = Highlight(source->GetText(), hard);
    if (body->GetText() == text) return;
    body->SetText(text);
    // Measured after the new text is set, since the height depends on it. A body taller than
    // TallBody moves up together with its title to make room; a shorter one puts both back.
    const bool tall = body->PreferredHeight() > TallBody;
    SetY(titles_[at].Get(), tall ? RaisedTitleY : TitleY);
    SetY(body, tall ? RaisedBodyY : BodyY);
}

// Passes the texts this screen can show to the labels ahead of time. Bodies go through Highlight
// with the colours of their kind, so what is prepared matches what ShowCard will set; any kind
// other than "player" counts as grumpy.
void ClimbCardScreen::PrepareTexts() const {
    // The three cards' texts share their settings: the first card's stand for all.
    engine::UiText* title = titles_[0].Get();
    engine::UiText* body = bodies_[0].Get();
    for (const AugmentRow& row : GameTables::Augments()) {
        if (!row.InPlimoLeap()) continue;
        if (title) title->Prepare(GameTables::Text(row.nameKey, row.id));
        if (body) body->Prepare(Highlight(GameTables::Text(row.descKey, ""), row.kind != "player"));
    }
    if (engine::UiText* t = title_.Get()) {
        t->Prepare(PlimoLanguage::T(SweetTitle));
        t->Prepare(PlimoLanguage::T(GrumpyTitle));
    }
    // One string covers the characters of both step texts.
    if (engine::UiText* t = step_.Get()) t->Prepare("1 / 2 2 / 2");
    if (engine::UiText* t = rerollCount_.Get()) {
        // The counts 0 to 9 cover every digit.
        for (int n = 0; n <= 9; ++n)
            t->Prepare(PlimoLanguage::Format("{0}회", n));
    }
}

void ClimbCardScreen::Update(const GameLoop& loop, PlimoClimbUi&) {
    // Comes before the visibility check, so the art is asked for as soon as an offer is pending,
    // even while the screen is still hidden.
    art_.Want(loop.AugmentPending() || loop.IsChoosingAugment());
    GameObject* root = Root();
    if (!root || !root->ActiveInHierarchy()) {
        // Forgetting the key while hidden makes the next showing count as new, even for the same
        // offer: the first card is selected again and the entrance plays.
        offerKey_.clear();
        return;
    }
    const bool hard = loop.OfferKind() == E_AUGMENT::HARDSHIP;
    const auto& offer = loop.Offer();
    const int count = static_cast<int>(offer.size());
    std::vector<std::string> ids;
    for (const AugmentRow* row : offer)
        ids.push_back(row ? row->id : "");
    const std::string key = OfferKey(hard, ids, loop.RemainingCandidates());
    const bool fresh = key != offerKey_;
    // Also catches an offer that got shorter: with card index 2 selected and only two cards left,
    // the selection returns to 0. This has to come before Paint, which draws the selection.
    if (fresh || selected_ >= count) {
        selected_ = 0;
        shownSelection_ = -1;
    }
    Paint(hard);
    UI::SetText(title_.Get(), PlimoLanguage::T(hard ? GrumpyTitle : SweetTitle));
    UI::SetText(step_.Get(), hard ? "2 / 2" : "1 / 2");
    UI::SetText(rerollText_.Get(), PlimoLanguage::T(RerollWord));
    UI::SetText(rerollCount_.Get(), PlimoLanguage::Format("{0}회", loop.RerollsLeft()));
    if (engine::CanvasGroup* group = rerollGroup_.Get())
        group->SetAlpha(loop.CanRerollAugments() ? 1 : DimmedReroll);
    // With an empty offer selected_ is 0 and so is count, which keeps the button disabled.
    if (engine::Button* select = select_.Get())
        select->SetInteractable(loop.CanChooseAugment() && selected_ < count);

    // Cards beyond the end of the offer are hidden. A card is activated before ShowCard fills and
    // measures it.
    for (int i = 0; i < CardCount; ++i) {
        engine::RectTransform* card = rects_[static_cast<size_t>(i)].Get();
        if (!card) continue;
        const bool shown = i < count;
        if (card->gameObject().ActiveSelf() != shown) card->gameObject().SetActive(shown);
        if (shown) ShowCard(loop, i, hard);
    }
    // Everything below runs once per offer, after the cards hold their new texts.
    if (!fresh) return;
    offerKey_ = key;
    if (!PlimoLanguage::IsKorean()) {
        // The argument true takes in inactive labels too, so cards hidden in this offer are fitted
        // as well.
        for (engine::UiText* t : root->GetComponentsInChildren<engine::UiText>(true))
            PlimoLanguage::FitFont(*t);
    }
    PlimoMotion::Pop(popup_.Get(), 0, PopSeconds);
    // The flips start 0, 0.08 and 0.16 seconds in, so the third ends at 0.48.
    for (int i = 0; i < CardCount; ++i)
        PlimoMotion::Flip(rects_[static_cast<size_t>(i)].Get(), FlipStagger * static_cast<float>(i),
                          FlipSeconds);
}

}  // namespace plimo
