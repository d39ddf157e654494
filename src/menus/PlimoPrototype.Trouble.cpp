// The page shown in place of a menu page the layout export cannot give.
#include "menus/PlimoPrototype.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"

namespace plimo {

void PlimoPrototype::ShowTrouble(const std::string& problem) {
    engine::RectTransform* root = root_.Get();
    if (!root) return;
    // Without a face there is nothing to say it with: ending beats a blank screen.
    if (!font_ || !font_->Face()) {
        engine::Log::Error("[PlimoPrototype] no menu page and no font to say why; quitting");
        engine::Application::Quit(engine::kOutputFailedExitCode);
        return;
    }
    engine::RectTransform* page = RectNode("Layout trouble", &root->gameObject(), 0, 0, 390, 844);
    page_ = page;
    engine::RectTransform* card = RectNode("Trouble card", &page->gameObject(), 24, 248, 342, 330);
    Surface(*card, {1, 0.98f, 0.94f, 1}, {1, 0.94f, 0.86f, 1}, 28, {0.98f, 0.72f, 0.45f, 1}, 3);
    engine::GameObject* c = &card->gameObject();
    HudText(c, "화면을 불러오지 못했어요", 16, 22, 310, 40, 22, engine::TextAnchor::MiddleCenter)
        ->gameObject()
        .SetName("Trouble title");
    engine::UiText* why = Label(c, problem, 22, 74, 298, 150, 13, engine::TextAnchor::UpperLeft);
    why->SetColor(HudBrown);
    why->gameObject().SetName("Trouble text");
    // The run has an interface of its own that needs no layout; quitting is the other way out.
    Button(
        c, "게임 시작", 22, 246, 142, 58, [] { StartClimb(-1); }, true);
    Button(
        c, "끝내기", 178, 246, 142, 58, [] { engine::Application::Quit(); }, true);
}

}  // namespace plimo
