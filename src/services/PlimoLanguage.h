#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Format.h"

namespace engine {
class Font;
class RectTransform;
class UiText;
}  // namespace engine

namespace plimo {

// Korean is the source language: every interface text is written in Korean, and the Korean
// string is the key of its translation. One table per further language is read from the JSON
// text resources under "PlimoLeap/Lang" (the resource's name is the language code). With Korean
// chosen, or a stored code without a table, every lookup returns its input.
class PlimoLanguage {
  public:
    static constexpr const char* Key = "PlimoLeap.Language";
    static constexpr const char* Korean = "ko";
    static constexpr const char* EnglishCode = "en";
    static constexpr const char* KoreanName = "한국어";
    static constexpr const char* Folder = "PlimoLeap/Lang";
    static constexpr const char* CoveragePath = "PlimoLeap/Fonts/Coverage";
    static constexpr const char* BoldPath = "PlimoLeap/Figma/Bold";
    // Art keys that start with this are buttons: their labels may run a little past their area.
    static constexpr const char* ButtonPrefix = "hud_btn_";
    static constexpr const char* BlankSuffix = "_blank";

    using TextMap = std::map<std::string, std::string, std::less<>>;

    // A label drawn over the blank variant of an art: the Korean text (translated when drawn),
    // its colour ("white", "#RRGGBB[AA]" or the default ink), and its area as fractions of the
    // art, from the top left, y down. The text's box is twice the area's height, centred on it.
    struct ArtLabel {
        std::string ko;
        std::string color;
        float x = 0, y = 0, w = 0, h = 0;
    };
    using ArtMap = std::map<std::string, std::vector<ArtLabel>, std::less<>>;

    struct Table {
        std::string name;
        std::string font;  // resource path of the language's own font; empty for none
        int order = 0;
        TextMap ui;     // Korean interface string -> translation
        TextMap texts;  // gameplay text key -> translation, laid over the climb texts
        ArtMap art;     // art key -> labels over its blank variant
        std::shared_ptr<engine::Font> loadedFont;
    };

    struct Language {
        std::string code;
        std::string name;
        int order = 0;
    };

    // Code -> table, read once.
    static const std::map<std::string, Table, std::less<>>& Tables();
    // Korean first, then the tables by order and then by code.
    static std::vector<Language> All();
    // The stored choice; a code without a table reads as Korean.
    static std::string Code();
    static bool IsKorean();
    static bool English();
    // The table of Code(), or null for Korean.
    static const Table* Current();
    static std::string NameOf(std::string_view code);
    // Stores the code (Korean when it has no table), saves, and lays the new language's
    // gameplay texts over the run's.
    static void Set(std::string_view code);

    static std::string T(std::string_view korean);
    // T(template) formatted with "{0}", "{1}"...; a translation that does not fit the arguments
    // comes back unformatted.
    template <class... Args>
    static std::string Format(std::string_view koreanTemplate, Args&&... args) {
        return engine::Format::Apply(T(koreanTemplate), std::forward<Args>(args)...);
    }
    // The current language's gameplay texts laid over `korean` (unchanged without a table).
    static std::optional<TextMap> Texts(const std::optional<TextMap>& korean);

    // Whether the font has a glyph for every character of value that is not blank, by the glyph
    // coverage file when it lists the font, else by asking the font.
    static bool Draws(const engine::Font* font, std::string_view value);
    static std::shared_ptr<engine::Font> Bold();
    static std::shared_ptr<engine::Font> LanguageFont();
    // Swaps the text's font for one that draws its text, when the font it has cannot.
    static void FitFont(engine::UiText& text);

    // asset + "_blank" when the current language draws its own labels over this art.
    static std::string ArtKey(std::string_view asset);
    // Lays the current language's labels for the art over the image, which is width x height
    // design units.
    static void LabelArt(std::string_view asset, engine::RectTransform& image, float width,
                         float height, const std::shared_ptr<engine::Font>& font);

    // The font size a label of height `pixels` starts at: taller for text without East Asian
    // script, and never below the least readable size.
    static int LabelStartSize(float pixels, std::string_view text);
    // Half of a label's width (a fraction of the art): wide enough for a translation that runs
    // longer than the Korean, but clear of the labels on its row and of the art's edge.
    static float LabelHalfWidth(const std::vector<ArtLabel>& labels, size_t index, bool button);

    // Forgets the loaded tables, coverage and fonts (tests, a restarted engine).
    static void Reset();
};

}  // namespace plimo
