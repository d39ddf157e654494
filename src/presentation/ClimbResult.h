#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "ui/PlimoPageArt.h"

namespace plimo {

class GameLoop;
class PlimoClimbUi;
class PlimoFigmaScreen;
class PlimoViewport;

// The result receipt at the end of a run: the height counts up, the rows show the floor, the
// best height, the cards taken and the coins paid; "한 번 더" starts a fresh run and "메인으로"
// leaves for the menus.
class ClimbResult {
  public:
    static constexpr float CountSeconds = 0.8f;

    ClimbResult();
    ~ClimbResult();
    ClimbResult(ClimbResult&&) noexcept;
    ClimbResult& operator=(ClimbResult&&) noexcept;

    // The counted height this long after the result showed: an ease-out over 0.8 s.
    static int CountedHeight(int height, float since);

    void Build(PlimoClimbUi& ui);
    // Once the whole interface is built: the result's own large pictures go until the run
    // ends.
    void HoldArtUntilDue(const engine::GameObject& ui);
    void Layout(const PlimoViewport& viewport);
    void Update(const GameLoop& loop, PlimoClimbUi& ui);

    engine::GameObject* Root() const;
    engine::Button* HomeButton() const { return home_.Get(); }
    engine::Button* RetryButton() const { return retry_.Get(); }
    PlimoFigmaScreen* Screen() const { return screen_.get(); }
    bool Shown() const { return shown_; }

  private:
    void Fill(const GameLoop& loop);

    std::unique_ptr<PlimoFigmaScreen> screen_;
    // Read once the run is over, while the revive is offered.
    PlimoPageArt art_;
    engine::Ref<engine::Button> home_;
    engine::Ref<engine::Button> retry_;
    bool shown_ = false;
    float shownAt_ = 0;
};

}  // namespace plimo
