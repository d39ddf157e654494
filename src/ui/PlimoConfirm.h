#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/Color.h"

namespace engine {
class Button;
class Font;
class GameObject;
class RectTransform;
class UiText;
}  // namespace engine

namespace plimo {

// Code-built pieces shared by the run and the menus, laid out in design pixels: pill buttons
// drawn from the pill art, centred wrapping texts, and a modal yes/no question card.
class PlimoConfirm {
  public:
    static constexpr engine::Color Ink = engine::Color::FromBytes(72, 42, 71);
    static constexpr float PillAspect = 0.18052256f;  // the pill face's height over its width
    static constexpr const char* BluePill = "hud_revive_btn_blue";
    static constexpr const char* CreamPill = "hud_revive_btn_cream";
    static constexpr const char* Panel = "hud_revive_panel";
    static constexpr engine::Color Dim = engine::Color::FromBytes(67, 34, 63, 130);
    static constexpr const char* CancelLabel = "취소";
    static constexpr float ClickVolume = 0.7f;

    using Font = std::shared_ptr<engine::Font>;

    // A pill button w wide at (x, y) on `parent`; its art overhangs it by the drawn shadow.
    static engine::Button* Pill(engine::GameObject* parent, std::string_view name,
                                std::string_view label, bool blue, float x, float y, float w,
                                const Font& font, std::function<void()> onClick);
    // A cream pill as wide as `reference`, on its parent with its anchors, its top-left corner
    // `lift` above the reference's.
    static engine::Button* PillAbove(engine::RectTransform* reference, std::string_view name,
                                     std::string_view label, float lift, const Font& font,
                                     std::function<void()> onClick);
    static engine::UiText* Words(engine::GameObject* parent, std::string_view korean, float x,
                                 float y, float w, float h, int size, engine::Color colour,
                                 const Font& font);
    // The modal question over the whole screen; cancelled by the dim or "취소", confirmed by
    // `yes`. Asking again on the same parent replaces an open question. Returns its host.
    static engine::RectTransform* Ask(engine::GameObject* parent, std::string_view question,
                                      std::string_view yes, const Font& font,
                                      std::function<void()> onYes);
};

}  // namespace plimo
