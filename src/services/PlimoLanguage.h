#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Font;
class RectTransform;
class UiText;
}  // namespace engine

namespace plimo {

// The language layer the layout screens call for every text and every piece of layout art.
// Until the translation tables land every key is its own Korean source text.
class PlimoLanguage {
  public:
    // The text shown for a Korean source text (the translation key).
    static std::string T(std::string_view key);
    // The art key to show for a layout asset (a blank variant when the language labels it).
    static std::string ArtKey(std::string_view asset);
    // Lays translated labels over a piece of layout art; nothing while Korean is the only
    // language.
    static void LabelArt(std::string_view asset, engine::RectTransform& rect, float w, float h,
                         const std::shared_ptr<engine::Font>& font);
    // Swaps a text's font for one that covers its characters; every font covers Korean.
    static void FitFont(engine::UiText& text);
};

}  // namespace plimo
