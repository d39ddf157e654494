/*
 * Draws a complete plain interface in immediate mode, used only while no GameUiView exists. OnGui
 * reads the play rectangle, then picks a page from the loop's phase and paints it back to front,
 * so the order of the draw calls decides what covers what. Positions are mostly fractions of that
 * rectangle, while button and card rectangles come from GameLoop and GameInput. The code draws and
 * handles no clicks. PrepareTexts repeats the texts, sizes and styles of the run's pages so that
 * their glyphs are ready early; a change to a label there has to be made in both places.
 */
#include "presentation/PrototypeHud.h"

#include <algorithm>
#include <cmath>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/ui/Gui.h"
#include "presentation/GameUiView.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/RisingHand.h"
#include "services/GameInput.h"
#include "services/GameTables.h"
#include "services/ModeRow.h"
#include "services/PlimoLanguage.h"
#include "services/PortraitLayout.h"

namespace plimo {
namespace {

// The fallback is the text to show when the table has none for the key.
std::string T(std::string_view key, std::string_view fallback) {
    return GameTables::Text(key, fallback);
}

}  // namespace

// Either pointer may be null: the health bar, the flash and the hand warning each check what they
// need and draw nothing without it.
void PrototypeHud::Bind(PlayerHealth* health, RisingHand* hand) {
    _playerHealth = health;
    _risingHand = hand;
}

void PrototypeHud::BindLoop(GameLoop* loop) {
    _gameLoop = loop;
}

// Rounds down and never goes below zero, so -0.5 gives "00:00" and 59.9 gives "00:59". Minutes do
// not roll over into hours: 3725 seconds read "62:05".
std::string PrototypeHud::FormatTime(float seconds) {
    long long s = std::max(0LL, static_cast<long long>(std::floor(seconds)));
    return engine::Format::Apply("{0:00}:{1:00}", s / 60, s % 60);
}

// Rounds up so that a living creature never reads as 0: a health of 0.2 out of 100 shows "1 /
// 100".
std::string PrototypeHud::HealthLabel(float current, float maximum) {
    return engine::Format::Apply("{0} / {1}", static_cast<long long>(std::ceil(current)),
                                 static_cast<long long>(std::ceil(maximum)));
}

// A full-width strip whose top and height are fractions of the play area, measured downwards. In
// an area 1000 high that starts at 0, PlayBand(0.29, 0.08) covers 290 to 370. It uses _play, so
// OnGui must have set that first.
engine::Rect PrototypeHud::PlayBand(float y01, float h01) const {
    return {_play.x, _play.y + y01 * _play.height, _play.width, h01 * _play.height};
}

void PrototypeHud::Fill(const engine::Rect& rect, const engine::Color& color) {
    engine::Gui::Fill(rect, color);
}

void PrototypeHud::Label(const engine::Rect& rect, std::string_view text, int fontSize,
                         const engine::Color& color, bool bold) {
    engine::Gui::Label(rect, text, PortraitLayout::Font(fontSize), color,
                       bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
}

// Has to convert the size and choose the style exactly as Label does; otherwise the prepared
// glyphs are not the ones drawn.
void PrototypeHud::Prepare(std::string_view text, int fontSize, bool bold) {
    engine::Gui::Prepare(text, PortraitLayout::Font(fontSize),
                         bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
}

void PrototypeHud::PrepareTexts() {
    // Every digit, in each counter at the size and style it is drawn with below.
    constexpr long long kDigits = 1234567890;
    const std::string floorHeight =
        GameTables::Text("ui_floor_height", "{0}층   높이 {1}", kDigits, kDigits);
    std::string status = floorHeight;
    // Only the current mode's name is drawn after the height, but all of them are added here, so a
    // change of mode needs no new glyphs.
    for (const ModeRow& mode : GameTables::Modes())
        status += "   " + T(mode.nameKey, mode.id);
    Prepare("0123456789 / ", 22, true);
    Prepare(status, 26, true);
    Prepare(T("ui_hand_near", "손 접근"), 26, true);
    Prepare(GameTables::Text("ui_floor", "{0}층", kDigits), 48, true);
    Prepare(GameTables::Text("ui_hand_count", "손 {0}", kDigits), 36, true);
    Prepare(T("ui_flight_hint", "뒤로 당기면 로프가 날아갑니다"), 22, true);
    Prepare("II▶", 24, true);  // the pause pad

    // Only the characters matter, not the wording, so texts that share a size and style are joined
    // into one call.
    Prepare(
        T("ui_augment_player", "증강을 고르세요") + T("ui_augment_hardship", "디버프를 고르세요"),
        40, true);
    for (const AugmentRow& row : GameTables::Augments()) {
        Prepare(T(row.nameKey, row.id), 30, true);
        Prepare(T(row.descKey, ""), 24, false);
    }

    Prepare(T("ui_pause", "일시정지"), 56, true);
    // The same line appears at three sizes: 26 bold in the status, 27 regular on the pause page
    // and 34 bold on the game over page. Each needs its own call.
    Prepare(floorHeight, 27, false);
    Prepare(T("ui_resume", "계속하기") + T("ui_return_menu", "메뉴로 나가기"), 32, true);
    Prepare(T("ui_return_menu_hint", "메뉴로 나가면 진행 중인 게임이 종료됩니다"), 22, false);

    Prepare(T("ui_game_over", "게임 오버"), 64, true);
    Prepare(floorHeight, 34, true);
    // FormatTime(0) contributes the colon, and the number adds the ten digits.
    Prepare(FormatTime(0) + std::to_string(kDigits), 32, true);
    Prepare(GameTables::Text("ui_best", "최고  {0}", kDigits), 28, false);
    Prepare(T("ui_restart", "화면을 눌러 다시 시작"), 30, false);
}

void PrototypeHud::DrawMenuButton(const engine::Rect& rect, std::string_view label, bool primary) {
    // The border is 0.4% of the width but at least 1: a button 500 wide gets 2, and one narrower
    // than 250 gets 1. It shows only on secondary buttons, because a primary one paints the frame
    // and the inside in the same colour.
    float b = std::max(1.f, 0.004f * rect.width);
    Fill(rect, primary ? Accent : engine::Color{0.55f, 0.39f, 0.25f, 1});
    Fill({rect.x + b, rect.y + b, rect.width - 2 * b, rect.height - 2 * b},
         primary ? Accent : engine::Color{0.16f, 0.18f, 0.13f, 1});
    Label(rect, label, 32,
          primary ? engine::Color{0.07f, 0.09f, 0.045f, 1} : engine::Color{0.93f, 0.91f, 0.85f, 1},
          true);
}

void PrototypeHud::DrawPad(const engine::Rect& rect, std::string_view label) {
    Fill(rect, engine::Color{1, 1, 1, 0.14f});
    Label(rect, label, 24, LightText.WithAlpha(0.9f), true);
}

void PrototypeHud::DrawStickKnob(const engine::Rect& rect, engine::Vec2 delta) {
    // The squared length is compared, so the knob stays hidden until the stick is moved by at
    // least 0.1.
    if (delta.SqrMagnitude() < 0.01f) return;
    float side = 0.28f * rect.width;
    // The stick's y points up while the GUI's y grows downwards, hence the minus sign. On a pad
    // 200 wide a full push to the right moves the centre by 64; with a knob of side 56 its edge
    // reaches 92 of the 100 available, so it stays inside the pad.
    engine::Vec2 c = rect.Center() + engine::Vec2{delta.x, -delta.y} * (0.32f * rect.width);
    Fill({c.x - side / 2, c.y - side / 2, side, side}, Accent.WithAlpha(0.7f));
}

// The on-screen aim stick and distance pad; kept for a control scheme no page shows today.
void PrototypeHud::DrawControls() {
    GameInput* input = GameInput::Current();
    if (!input || (_playerHealth && _playerHealth->IsDead())) return;
    DrawPad(input->StickRect(), T("ui_aim", "방향\nWASD"));
    DrawStickKnob(input->StickRect(), input->StickVisual());
    DrawPad(input->DistanceRect(), T("ui_distance", "거리\n↑"));
    DrawStickKnob(input->DistanceRect(), input->DistanceVisual());
}

void PrototypeHud::OnGui() {
    if (GameUiView::Current()) return;
    // Read again on each call, before anything is drawn, so a resized window is followed at once.
    _play = PortraitLayout::GuiPlayRect();
    GameLoop* loop = _gameLoop.Get();
    // Without a loop the code falls through to the playing view, whose parts check for the missing
    // loop themselves.
    if (loop && loop->State() != E_PHASE::PLAYING) {
        switch (loop->State()) {
            case E_PHASE::TITLE:
                DrawTitlePage();
                return;
            case E_PHASE::PAUSED:
                // The status and the pause pad are painted first, so the page's dark veil dims
                // them.
                DrawStatus();
                DrawPauseButton();
                DrawPausePage();
                return;
            case E_PHASE::GAME_OVER:
                DrawStatus();
                DrawGameOverPage();
                return;
            case E_PHASE::PLAYING:
                break;
        }
    }
    // Comes before the status so that the red wash does not cover the bar and its texts.
    DrawImpactFlash();
    DrawStatus();
    DrawPauseButton();
    DrawHandCountdown();
    if (!loop || !loop->IsChoosingAugment()) DrawFlightHint();
    // Painted last because its veil must dim the playing view beneath it. This is also the only
    // place that calls it, after checking the loop.
    if (loop && loop->IsChoosingAugment()) DrawAugmentOffer();
}

void PrototypeHud::DrawStatus() {
    DrawHealthBar();
    DrawHeightLine();
    DrawHandWarning();
    DrawFloorBanner();
}

// The strength f scales both opacities: at 0.5 the wash has 0.04 and the edges 0.325. All four
// edges take their thickness from the width, so they look equally thick on a tall screen.
void PrototypeHud::DrawImpactFlash() {
    if (!_playerHealth) return;
    float f = _playerHealth->ImpactFlash();
    if (f <= 0) return;
    Fill(_play, engine::Color{1, 0.06f, 0.025f, 0.08f * f});
    float t = 0.025f * _play.width;
    engine::Color edge{1, 0.12f, 0.05f, 0.65f * f};
    Fill({_play.x, _play.y, _play.width, t}, edge);
    Fill({_play.x, _play.yMax() - t, _play.width, t}, edge);
    Fill({_play.x, _play.y, t, _play.height}, edge);
    Fill({_play.xMax() - t, _play.y, t, _play.height}, edge);
}

void PrototypeHud::DrawHealthBar() {
    if (!_playerHealth) return;
    float width = 0.56f * _play.width;
    // The lower limit of 26 keeps room for the label on a small screen; the share of the height
    // takes over above about 929.
    float height = std::max(26.f, 0.028f * _play.height);
    engine::Rect box{_play.x + (_play.width - width) / 2, _play.y + 0.03f * _play.height, width,
                     height};
    Fill(box, engine::Color{0.12f, 0.14f, 0.1f, 0.85f});
    float maximum = _playerHealth->MaxHealth();
    // A maximum of 0 gives an empty bar instead of a division by zero, and the clamp keeps health
    // above the maximum inside the frame.
    float t = std::clamp(maximum > 0 ? _playerHealth->Current() / maximum : 0.f, 0.f, 1.f);
    // The fill is inset by 3 on each side, so its full width is the box minus 6. The colour blends
    // with the share t, from red (0.78, 0.22, 0.16) when empty to green (0.62, 0.76, 0.23) when
    // full.
    Fill({box.x + 3, box.y + 3, (box.width - 6) * t, box.height - 6},
         engine::Color{0.78f - 0.16f * t, 0.22f + 0.54f * t, 0.16f + 0.07f * t, 1});
    Label(box, HealthLabel(_playerHealth->Current(), maximum), 22, engine::Color::White(), true);
}

std::string PrototypeHud::FloorHeightText() const {
    // Without a loop the text shows the first floor at height 0, so the game over page can still
    // be drawn.
    int floor = _gameLoop ? _gameLoop->Floor() : 1;
    int height = _gameLoop ? _gameLoop->Height() : 0;
    return GameTables::Text("ui_floor_height", "{0}층   높이 {1}", floor, height);
}

// The mode's name is appended only when a mode is selected; its id stands in when the table has no
// name for it.
void PrototypeHud::DrawHeightLine() {
    if (!_gameLoop) return;
    std::string text = FloorHeightText();
    if (const ModeRow* mode = GameTables::CurrentMode()) text += "   " + T(mode->nameKey, mode->id);
    Label({_play.x, _play.y + 0.065f * _play.height, _play.width, 0.035f * _play.height}, text, 26,
          Accent.WithAlpha(0.95f), true);
}

void PrototypeHud::DrawHandWarning() {
    // A hand that never rises is no danger to warn of.
    if (!RisingHand::Chasing || !_risingHand || !_playerHealth || !_gameLoop) return;
    // DrawStatus also runs on the pause and game over pages, so the phase is checked here. While
    // the start delay lasts, the countdown is shown in place of the warning.
    if (_gameLoop->State() != E_PHASE::PLAYING || _gameLoop->HandDelayLeft() > 0) return;
    float creatureY = _playerHealth->transform().Position().y;
    // The gap is the creature's height minus the hand's surface. With the creature at 20 the
    // warning starts once the surface reaches 12, and a hand that has passed the creature gives a
    // negative gap and keeps it on.
    if (creatureY - _risingHand->SurfaceY() > 8) return;
    Label(PlayBand(0.12f, 0.04f), T("ui_hand_near", "손 접근"), 26, WarningRed.WithAlpha(0.95f),
          true);
}

void PrototypeHud::DrawFloorBanner() {
    if (!_gameLoop || !_gameLoop->ShowFloorBanner()) return;
    Label(PlayBand(0.22f, 0.06f), GameTables::Text("ui_floor", "{0}층", _gameLoop->Floor()), 48,
          Amber, true);
}

void PrototypeHud::DrawPauseButton() {
    GameInput* input = GameInput::Current();
    if (!input) return;
    // The pad shows the play sign only in the paused phase; without a loop it shows the pause
    // sign.
    bool paused = _gameLoop && _gameLoop->State() == E_PHASE::PAUSED;
    DrawPad(input->PauseRect(), paused ? "▶" : "II");
}

void PrototypeHud::DrawHandCountdown() {
    if (!_gameLoop || _gameLoop->HandDelayLeft() <= 0) return;
    // Rounded up, so 2.1 seconds read 3 and the last fraction reads 1. Zero is never shown,
    // because the method has already returned by then.
    auto seconds = static_cast<long long>(std::ceil(_gameLoop->HandDelayLeft()));
    Label(PlayBand(0.16f, 0.05f), GameTables::Text("ui_hand_count", "손 {0}", seconds), 36,
          LightText, true);
}

void PrototypeHud::DrawFlightHint() {
    Label(PlayBand(0.91f, 0.04f), T("ui_flight_hint", "뒤로 당기면 로프가 날아갑니다"), 22,
          LightText.WithAlpha(0.9f), true);
}

void PrototypeHud::DrawTitlePage() {
    Fill(_play, engine::Color{0.045f, 0.055f, 0.045f, 0.97f});
    engine::Rect panel{_play.x + 0.08f * _play.width, _play.y + 0.1f * _play.height,
                       0.84f * _play.width, 0.82f * _play.height};
    Fill(panel, engine::Color{0.08f, 0.1f, 0.075f, 0.96f});
    Fill({panel.x, panel.y, panel.width, std::max(2.f, 0.003f * _play.height)}, Accent);
    Label(PlayBand(0.16f, 0.1f), T("ui_title", "TOV RASK"), 86, Accent, true);
    Label(PlayBand(0.27f, 0.06f), T("ui_title_sub", "손을 피해 끝없이 올라가세요"), 32,
          LightText.WithAlpha(0.95f), false);
    Label(
        PlayBand(0.34f, 0.08f),
        T("ui_title_controls",
          "뒤로 당기면 로프가 날아갈 길이 점으로 보입니다\n손을 떼면 로프가 그 점을 따라 나갑니다"),
        26, LightText.WithAlpha(0.95f), false);
    Label(PlayBand(0.44f, 0.04f), T("ui_mode_pick", "난이도  ·  1~4"), 26, Amber, true);

    const auto& modes = GameTables::Modes();
    const ModeRow* current = GameTables::CurrentMode();
    for (size_t i = 0; i < modes.size(); ++i) {
        const ModeRow& mode = modes[i];
        // The rectangle depends on the index alone, so the buttons follow the order of the mode
        // table.
        engine::Rect rect = GameLoop::ModeButtonRect(static_cast<int>(i));
        // Compared by id; with no current mode none of the buttons is highlighted.
        bool selected = current && current->id == mode.id;
        Fill(rect, selected ? Accent.WithAlpha(0.95f) : engine::Color{0.16f, 0.18f, 0.14f, 0.92f});
        std::string label = T(mode.nameKey, mode.id) + "\n" +
                            GameTables::Text("ui_mode_hand", "손 x{0:0.##}", mode.handSpeedMul);
        Label(rect, label, 24, selected ? engine::Color{0.08f, 0.1f, 0.06f, 1} : LightText, true);
    }

    Label(PlayBand(0.77f, 0.04f),
          T("ui_obstacles_hint", "톱날을 피하고 · 발판 틈으로 · 레이저와 낙석은 예고 후 작동"), 19,
          engine::Color{0.94f, 0.64f, 0.3f, 1}, false);
    DrawMenuButton(GameLoop::MainMenuStartRect(), T("ui_title_start", "게임 시작"), true);
    // A best height of 0 means there is no record to show, so the line is left out.
    if (_gameLoop && _gameLoop->BestHeight() > 0) {
        Label(PlayBand(0.93f, 0.04f),
              GameTables::Text("ui_best_height", "최고 높이  {0}", _gameLoop->BestHeight()), 26,
              Amber, true);
    }
}

void PrototypeHud::DrawPausePage() {
    Fill(_play, engine::Color{0.035f, 0.045f, 0.035f, 0.86f});
    // The panel spans 0.25 to 0.74 of the height. The bands below have to stay within it; the last
    // one, the hint, ends at 0.715.
    Fill({_play.x + 0.08f * _play.width, _play.y + 0.25f * _play.height, 0.84f * _play.width,
          0.49f * _play.height},
         engine::Color{0.09f, 0.11f, 0.08f, 0.98f});
    Label(PlayBand(0.29f, 0.08f), T("ui_pause", "일시정지"), 56, Accent, true);
    if (_gameLoop) Label(PlayBand(0.385f, 0.04f), FloorHeightText(), 27, LightText, false);
    DrawMenuButton(GameLoop::PauseResumeRect(), T("ui_resume", "계속하기"), true);
    DrawMenuButton(GameLoop::PauseMenuRect(), T("ui_return_menu", "메뉴로 나가기"), false);
    Label(PlayBand(0.665f, 0.05f),
          T("ui_return_menu_hint", "메뉴로 나가면 진행 중인 게임이 종료됩니다"), 22,
          engine::Color{0.72f, 0.73f, 0.67f, 1}, false);
}

// Apart from the reason of death, which is skipped when empty, each line has a value even without
// a loop: the first floor, time 00:00 and a best of 0.
void PrototypeHud::DrawGameOverPage() {
    Fill(_play, engine::Color{0.05f, 0.06f, 0.05f, 0.72f});
    Label(PlayBand(0.22f, 0.08f), T("ui_game_over", "게임 오버"), 64, Accent, true);
    if (_gameLoop && !_gameLoop->DeathReason().empty()) {
        // Reasons are texts of the run, or fixed Korean ones that only the table translates.
        Label(PlayBand(0.32f, 0.05f), PlimoLanguage::T(_gameLoop->DeathReason()), 28, WarningRed,
              true);
    }
    Label(PlayBand(0.4f, 0.05f), FloorHeightText(), 34, LightText, true);
    Label(PlayBand(0.46f, 0.045f), FormatTime(_gameLoop ? _gameLoop->RunTime() : 0), 32, LightText,
          true);
    int best = _gameLoop ? _gameLoop->BestHeight() : 0;
    Label(PlayBand(0.53f, 0.045f), GameTables::Text("ui_best", "최고  {0}", best), 28, Amber,
          false);
    Label(PlayBand(0.66f, 0.06f), T("ui_restart", "화면을 눌러 다시 시작"), 30,
          LightText.WithAlpha(0.92f), false);
}

// Uses _gameLoop without a check, so it must be called only when a loop is bound and an offer is
// open.
void PrototypeHud::DrawAugmentOffer() {
    Fill(_play, engine::Color{0.05f, 0.06f, 0.05f, 0.72f});
    bool player = _gameLoop->OfferKind() == E_AUGMENT::PLAYER;
    Label(PlayBand(0.16f, 0.06f),
          player ? T("ui_augment_player", "증강을 고르세요")
                 : T("ui_augment_hardship", "디버프를 고르세요"),
          40, player ? Accent : WarningRed, true);
    const auto& offer = _gameLoop->Offer();
    for (size_t i = 0; i < offer.size(); ++i) {
        engine::Rect r = GameLoop::AugmentCardRect(static_cast<int>(i));
        Fill(r, player ? engine::Color{0.18f, 0.22f, 0.12f, 0.94f}
                       : engine::Color{0.28f, 0.1f, 0.08f, 0.94f});
        // An entry may be null. Its card is still drawn, with empty texts, so the other cards keep
        // their places.
        const AugmentRow* row = offer[i];
        std::string name = row ? T(row->nameKey, row->id) : "";
        std::string description = row ? T(row->descKey, "") : "";
        // Texts are placed by fractions of the card: on one 200 high the name takes 24 to 108 and
        // the description 100 to 172.
        Label({r.x, r.y + 0.12f * r.height, r.width, 0.42f * r.height}, name, 30, LightText, true);
        Label({r.x, r.y + 0.5f * r.height, r.width, 0.36f * r.height}, description, 24,
              LightText.WithAlpha(0.9f), false);
    }
}

}  // namespace plimo
