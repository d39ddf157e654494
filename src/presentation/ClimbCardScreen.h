#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "presentation/GameUiView.h"
#include "ui/PlimoPageArt.h"

namespace plimo {

class FigmaSurface;
class GameLoop;
class PlimoClimbUi;

// The card offer between floors: a popup with the sweet (1 / 2) or grumpy (2 / 2) cards, each
// with art, name and description. A tap selects a card, "선택하기" takes it, "새로고침" deals the
// offer again. Laid out in design pixels times P, the 1440-wide design enlarged by 15 percent.
class ClimbCardScreen {
  public:
    static constexpr float P = 0.27083334f * 1.15f;
    static constexpr int CardCount = 3;
    static constexpr float PopupW = 1144;
    static constexpr float PopupH = 1170;
    static constexpr float RowH = 248;
    static constexpr float TitleY = 58;
    static constexpr float BodyY = 132;
    static constexpr float RaisedTitleY = 30;
    static constexpr float RaisedBodyY = 104;
    // A description taller than 1.6 lines of its body size moves the name and itself up.
    static constexpr float TallBody = 22.923334f;
    static constexpr const char* CardsFolder = "PlimoLeap/Cards/";

    // Wraps every number of a card text (a sign, digits, decimals and a unit) in bold colour.
    static std::string Highlight(std::string_view plain, bool hard);
    // The identity of an offer as shown: its kind, its cards and what is left to deal.
    static std::string OfferKey(bool hard, const std::vector<std::string>& ids, int remaining);
    static std::shared_ptr<engine::Sprite> CardArt(std::string_view cardId);

    void Build(PlimoClimbUi& ui);
    void Update(const GameLoop& loop, PlimoClimbUi& ui);
    // Rasterises the glyphs of both titles and of every card of the deck in the places a card
    // draws them, and the counters' digits.
    void PrepareTexts() const;
    void SelectCard(int index);

    engine::GameObject* Root() const;
    const std::vector<GameUiView::Choice>& Choices() const { return choices_; }
    engine::Button* RerollButton() const { return reroll_.Get(); }
    engine::UiText* RerollSource() const { return rerollSource_.Get(); }
    engine::Button* SelectButton() const { return select_.Get(); }
    engine::Button* CardButton(int i) const { return cardButtons_[static_cast<size_t>(i)].Get(); }
    engine::UiText* CardTitle(int i) const { return titles_[static_cast<size_t>(i)].Get(); }
    engine::UiText* CardBody(int i) const { return bodies_[static_cast<size_t>(i)].Get(); }
    engine::UiImage* CardSticker(int i) const { return stickers_[static_cast<size_t>(i)].Get(); }
    engine::UiText* Title() const { return title_.Get(); }
    engine::UiText* Step() const { return step_.Get(); }
    engine::UiText* RerollCount() const { return rerollCount_.Get(); }
    int SelectedCard() const { return selected_; }

  private:
    void BuildCard(PlimoClimbUi& ui, engine::GameObject* popup, int i);
    void BuildReroll(PlimoClimbUi& ui, engine::GameObject* popup);
    void BuildSelect(PlimoClimbUi& ui, engine::GameObject* popup);
    void Paint(bool hard);
    void ShowCard(const GameLoop& loop, int i, bool hard);

    using Cards3 = std::array<engine::Ref<engine::UiText>, CardCount>;
    engine::Ref<engine::RectTransform> screen_;
    // The panel and every card's picture, read once a card offer is due.
    PlimoPageArt art_;
    engine::Ref<engine::RectTransform> popup_;
    engine::Ref<engine::UiText> title_;
    engine::Ref<engine::UiText> step_;
    engine::Ref<engine::UiText> rerollText_;
    engine::Ref<engine::UiText> rerollCount_;
    engine::Ref<engine::UiText> rerollSource_;
    engine::Ref<FigmaSurface> stepBadge_;
    engine::Ref<FigmaSurface> rerollBadge_;
    engine::Ref<engine::CanvasGroup> rerollGroup_;
    engine::Ref<engine::Button> reroll_;
    engine::Ref<engine::Button> select_;
    std::array<engine::Ref<engine::RectTransform>, CardCount> rects_;
    std::array<engine::Ref<engine::Button>, CardCount> cardButtons_;
    std::array<engine::Ref<engine::Button>, CardCount> takers_;
    std::array<engine::Ref<FigmaSurface>, CardCount> frames_;
    std::array<engine::Ref<FigmaSurface>, CardCount> thumbs_;
    std::array<engine::Ref<engine::UiImage>, CardCount> stickers_;
    std::array<engine::Ref<engine::UiImage>, CardCount> ticks_;
    Cards3 sources_;
    Cards3 bodies_;
    Cards3 titles_;
    std::vector<GameUiView::Choice> choices_;
    std::string offerKey_;
    std::optional<bool> shownHard_;
    int shownSelection_ = -1;
    int selected_ = 0;
};

}  // namespace plimo
