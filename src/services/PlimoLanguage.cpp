/*
 * Finds the chosen language's texts, fonts and label positions for the interface, and builds the
 * label objects that go over art. The tables, glyph coverage, bold font and list of logged
 * warnings sit in one shared state, filled on first use and dropped together by Reset. The chosen
 * code is not part of that state: it is read from Prefs on each lookup, so a change takes effect
 * at the next call. Drawing a label translates first, then picks a font that has the glyphs, then
 * sizes the text, since each step depends on the one before.
 */
#include "services/PlimoLanguage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Unicode.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiText.h"
#include "presentation/PlimoClimb.h"
#include "services/JsonFields.h"
#include "ui/PlimoArtLabel.h"
#include "ui/PlimoCrispText.h"
#include "ui/PlimoFakeBold.h"
#include "ui/PlimoFigmaScreen.h"

namespace plimo {
namespace {

using TableMap = std::map<std::string, PlimoLanguage::Table, std::less<>>;
// Per font name, the covered UTF-16 ranges flattened: first0, last0, first1, last1...
using Coverage = std::unordered_map<std::string, std::vector<int>>;

// Labels: a Latin text fills more of its box than Hangul at the same size.
constexpr float LatinSizeBoost = 1.13f;
// One character at or above this point keeps a whole label at its plain size; Hangul syllables,
// from 0xAC00, lie above it.
constexpr char32_t EastAsianStart = 0x2E80;
constexpr int LeastStartSize = 8;
// Lower than the start size on purpose of the shrink loop: even a label that starts at 8 can still
// give way to 6.
constexpr int LeastFitSize = 6;
// Half-width rules, fractions of the art.
constexpr float RowGap = 0.01f;
// Added to each side, so a lone button label may grow by 0.04 of the art's width in all.
constexpr float ButtonSpill = 0.02f;
constexpr float ButtonEdge = 0.9f;
constexpr float ArtMarginLeft = 0.12f;
constexpr float ArtMarginRight = 0.88f;
const engine::Color WhiteLabelShadow{0.02f, 0.25f, 0.62f, 0.6f};
constexpr engine::Vec2 WhiteLabelShadowOffset{0, -1.5f};

// An empty optional means not loaded yet, while an empty container inside it means loaded with
// nothing found, so a failed load of tables or coverage is not repeated until Reset.
struct State {
    std::optional<TableMap> tables;
    std::optional<Coverage> coverage;
    std::shared_ptr<engine::Font> bold;
    std::set<std::string, std::less<>> logged;
};

State& S() {
    static State state;
    return state;
}

// Each trouble is worth one line, not one per frame.
void WarnOnce(const std::string& message) {
    // The whole message is the key, so the same trouble with another code or text still gets a
    // line of its own.
    if (S().logged.insert(message).second) engine::Log::Warning("[PlimoLanguage] " + message);
}

PlimoLanguage::TextMap StringMap(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? PlimoLanguage::TextMap{} : JsonFields::StringMembers(*it);
}

PlimoLanguage::ArtMap ArtLabels(const nlohmann::json& object) {
    PlimoLanguage::ArtMap art;
    auto it = object.find("art");
    if (it == object.end() || !it->is_object()) return art;
    for (const auto& [asset, labels] : it->items()) {
        if (!labels.is_array()) continue;
        std::vector<PlimoLanguage::ArtLabel>& list = art[asset];
        for (const nlohmann::json& label : labels) {
            if (!label.is_object()) continue;
            // The values are matched to ArtLabel's fields by position, so the two orders must
            // change together.
            list.push_back({JsonFields::String(label, "ko"), JsonFields::String(label, "color"),
                            JsonFields::Float(label, "x", 0), JsonFields::Float(label, "y", 0),
                            JsonFields::Float(label, "w", 0), JsonFields::Float(label, "h", 0)});
        }
    }
    return art;
}

std::optional<PlimoLanguage::Table> ReadTable(const std::string& code) {
    auto json = engine::Resources::LoadJson(std::string(PlimoLanguage::Folder) + "/" + code);
    if (!json) return std::nullopt;  // the resources have logged why
    if (!json->is_object()) {
        WarnOnce("language table '" + code + "' is not a JSON object; skipped");
        return std::nullopt;
    }
    PlimoLanguage::Table table;
    table.name = JsonFields::String(*json, "name", code);
    table.font = JsonFields::String(*json, "font");
    // Read as a double and cut to an int, so 2.0 is accepted as 2; a missing or non-numeric order
    // leaves 0.
    if (auto order = json->find("order"); order != json->end() && order->is_number())
        table.order = static_cast<int>(order->get<double>());
    table.ui = StringMap(*json, "ui");
    table.texts = StringMap(*json, "texts");
    table.art = ArtLabels(*json);
    return table;
}

TableMap LoadTables() {
    TableMap tables;
    for (const std::string& code : engine::Resources::List(PlimoLanguage::Folder, {".json"})) {
        // Korean is the source: its texts are the keys, so a table for it is left out.
        if (code == PlimoLanguage::Korean) continue;
        if (auto table = ReadTable(code)) tables[code] = std::move(*table);
    }
    // The label positions are drawn once: every language shares the first table's.
    const PlimoLanguage::ArtMap* shared = nullptr;
    // The map is sorted by code, so the first table is the one with the lowest code that has
    // labels, whatever its order field says.
    for (const auto& [code, table] : tables) {
        if (!table.art.empty()) {
            shared = &table.art;
            break;
        }
    }
    if (shared) {
        PlimoLanguage::ArtMap art = *shared;
        // Only tables without labels take the copy; a table that brings its own keeps them.
        for (auto& [code, table] : tables) {
            if (table.art.empty()) table.art = art;
        }
    }
    return tables;
}

// Gives write access so that LanguageFont can keep a loaded font inside its table. The reference
// is good until Reset.
TableMap& MutableTables() {
    State& s = S();
    if (!s.tables) s.tables = LoadTables();
    return *s.tables;
}

const Coverage& LoadedCoverage() {
    State& s = S();
    if (s.coverage) return *s.coverage;
    // Set before loading, so a missing or malformed file leaves an empty coverage and Draws asks
    // the fonts themselves.
    s.coverage.emplace();
    auto json = engine::Resources::LoadJson(PlimoLanguage::CoveragePath);
    if (!json || !json->is_object()) return *s.coverage;
    for (const auto& [font, pairs] : json->items()) {
        if (!pairs.is_array()) continue;
        std::vector<int>& flat = (*s.coverage)[font];
        for (const nlohmann::json& pair : pairs) {
            // A malformed pair is dropped whole, which keeps the flat list even in length. Pairs
            // stay in file order, and the search in Covered relies on that order being ascending.
            if (pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() &&
                pair[1].is_number_integer()) {
                flat.push_back(pair[0].get<int>());
                flat.push_back(pair[1].get<int>());
            }
        }
    }
    return *s.coverage;
}

// Binary search over ascending ranges that do not overlap. With {32, 126, 44032, 55203} and code
// 65, the search ends at lo = 1, so the pair before it, 32 to 126, is tested and covers the code;
// code 200 ends at the same pair and fails, as 126 is less than 200.
bool Covered(const std::vector<int>& flat, int code) {
    if (flat.size() < 2) return false;
    // The last pair whose first code is at most the character's.
    size_t lo = 0, hi = flat.size() / 2;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (flat[2 * mid] <= code)
            lo = mid + 1;
        else
            hi = mid;
    }
    // lo is one past the pair found; 0 means the code comes before the first range.
    return lo > 0 && flat[2 * (lo - 1) + 1] >= code;
}

// Two null pointers do not count as the same font, so a font that is not there matches nothing.
bool SameFont(const std::shared_ptr<engine::Font>& a, const std::shared_ptr<engine::Font>& b) {
    return a && b && a.get() == b.get();
}

// The regular font of the screens; the built-in face before any screen was built.
std::shared_ptr<engine::Font> FallbackFont() {
    std::shared_ptr<engine::Font> font = PlimoFigmaScreen::Fallback();
    return font ? font : engine::Font::Default();
}

bool HasHangul(std::string_view text) {
    for (char32_t c : engine::Unicode::CodePoints(text)) {
        if (c >= 0xAC00 && c <= 0xD7A3) return true;
    }
    return false;
}

}  // namespace

const std::map<std::string, PlimoLanguage::Table, std::less<>>& PlimoLanguage::Tables() {
    return MutableTables();
}

std::vector<PlimoLanguage::Language> PlimoLanguage::All() {
    std::vector<Language> list;
    for (const auto& [code, table] : Tables())
        list.push_back({code, table.name, table.order});
    std::stable_sort(list.begin(), list.end(), [](const Language& a, const Language& b) {
        return a.order != b.order ? a.order < b.order : a.code < b.code;
    });
    // Inserted after the sort, so even a table with a negative order comes after Korean.
    list.insert(list.begin(), Language{Korean, KoreanName, 0});
    return list;
}

std::string PlimoLanguage::Code() {
    std::string code = engine::Prefs::GetString(Key, Korean);
    // Korean returns before the tables are touched, so this path does not load them.
    if (code == Korean) return code;
    // The stored value is left as it is; only the answer falls back to Korean.
    if (Tables().find(code) == Tables().end()) {
        WarnOnce("no language table for the stored language '" + code + "'; using Korean");
        return Korean;
    }
    return code;
}

bool PlimoLanguage::IsKorean() {
    return Code() == Korean;
}

bool PlimoLanguage::English() {
    return Code() == EnglishCode;
}

// The pointer leads into the shared tables and must not be kept across Reset.
const PlimoLanguage::Table* PlimoLanguage::Current() {
    std::string code = Code();
    if (code == Korean) return nullptr;
    auto it = Tables().find(code);
    return it == Tables().end() ? nullptr : &it->second;
}

std::string PlimoLanguage::NameOf(std::string_view code) {
    if (code == Korean) return KoreanName;
    auto it = Tables().find(code);
    return it == Tables().end() ? std::string(code) : it->second.name;
}

void PlimoLanguage::Set(std::string_view code) {
    // Korean has no table either, so choosing it takes the same path as an unknown code and stores
    // Korean.
    bool known = Tables().find(code) != Tables().end();
    engine::Prefs::SetString(Key, known ? code : std::string_view(Korean));
    engine::Prefs::Save();
    // Comes after the write, because Texts and the other lookups read the language back from
    // Prefs.
    PlimoClimb::UseClimbTexts();
}

std::string PlimoLanguage::T(std::string_view korean) {
    const Table* table = Current();
    if (!table || korean.empty()) return std::string(korean);
    auto it = table->ui.find(korean);
    if (it != table->ui.end()) return it->second;
    // Texts without Hangul (numbers, names) are the same in every language.
    if (HasHangul(korean)) WarnOnce("no '" + Code() + "' text for \"" + std::string(korean) + "\"");
    return std::string(korean);
}

std::optional<PlimoLanguage::TextMap> PlimoLanguage::Texts(const std::optional<TextMap>& korean) {
    const Table* table = Current();
    if (!table) return korean;
    // With a table the result holds a map even when the input was empty. The table's value wins
    // for a shared key, and keys it lacks keep their Korean text.
    TextMap texts = korean.value_or(TextMap{});
    for (const auto& [key, value] : table->texts)
        texts[key] = value;
    return texts;
}

bool PlimoLanguage::Draws(const engine::Font* font, std::string_view value) {
    if (!font) return false;
    const Coverage& coverage = LoadedCoverage();
    auto entry = coverage.find(font->Name());
    if (entry == coverage.end()) {
        for (char32_t c : engine::Unicode::CodePoints(value)) {
            if (!engine::Unicode::IsWhiteSpace(c) && !font->HasCharacter(c)) return false;
        }
        return true;
    }
    // The coverage lists UTF-16 units, so a character beyond 0xFFFF is checked as its two
    // surrogates: U+1F600 needs both 0xD83D and 0xDE00 in the ranges.
    for (char16_t unit : engine::Unicode::ToUtf16(value)) {
        if (unit == u'\n' || engine::Unicode::IsWhiteSpace(unit)) continue;
        if (!Covered(entry->second, unit)) return false;
    }
    return true;
}

std::shared_ptr<engine::Font> PlimoLanguage::Bold() {
    State& s = S();
    // If the load gives null, the next call tries again.
    if (!s.bold) s.bold = engine::Resources::Load<engine::Font>(BoldPath);
    return s.bold;
}

std::shared_ptr<engine::Font> PlimoLanguage::LanguageFont() {
    const Table* current = Current();
    if (!current || current->font.empty()) return nullptr;
    // The find needs no check: Current was not null, so Code names a table that exists.
    Table& table = MutableTables().find(Code())->second;
    if (!table.loadedFont) table.loadedFont = engine::Resources::Load<engine::Font>(table.font);
    return table.loadedFont;
}

void PlimoLanguage::FitFont(engine::UiText& text) {
    if (!text.GetFont() || text.GetText().empty()) return;
    std::shared_ptr<engine::Font> font = text.GetFont();
    if (Draws(font.get(), text.GetText())) return;
    std::shared_ptr<engine::Font> bold = Bold();
    // Worked out before the font is swapped, since afterwards the text no longer shows that it was
    // heavy.
    const bool wantsBold = SameFont(font, PlimoFigmaScreen::Jua()) || SameFont(font, bold);
    // Order of preference: the language's own font, the bold one for heavy text only, then the
    // regular font. The first that draws the whole text wins.
    for (std::shared_ptr<engine::Font> candidate :
         {LanguageFont(), wantsBold ? bold : nullptr, FallbackFont()}) {
        if (!candidate || !Draws(candidate.get(), text.GetText())) continue;
        text.SetFont(candidate);
        // A face without a bold cut keeps the lettering heavy by drawing it thicker.
        if (wantsBold && !SameFont(candidate, bold) &&
            !text.gameObject().GetComponent<PlimoFakeBold>()) {
            text.gameObject().AddComponent<PlimoFakeBold>();
        }
        return;
    }
    // The text keeps the font it came with.
    WarnOnce("no font draws \"" + text.GetText() + "\"");
}

// The result is for choosing the image only; LabelArt looks its labels up by the plain key,
// without the suffix.
std::string PlimoLanguage::ArtKey(std::string_view asset) {
    const Table* table = Current();
    if (asset.empty() || !table || table->art.find(asset) == table->art.end())
        return std::string(asset);
    return std::string(asset) + BlankSuffix;
}

// For 40 pixels, Latin text gives 45.2, rounded to 45, and Hangul stays at 40; 5 pixels give 8 for
// both. An empty text counts as Latin.
int PlimoLanguage::LabelStartSize(float pixels, std::string_view text) {
    std::u32string codes = engine::Unicode::CodePoints(text);
    bool latin =
        std::all_of(codes.begin(), codes.end(), [](char32_t c) { return c < EastAsianStart; });
    float size = latin ? pixels * LatinSizeBoost : pixels;
    return std::max(LeastStartSize, engine::Mathf::RoundToInt(size));
}

// On a shared row, each label gets half the distance to the nearest centre, less the gap. Centres
// at 0.3 and 0.7 give 0.4 / 2 - 0.01 = 0.19, so the boxes run from 0.11 to 0.49 and from 0.51 to
// 0.89.
float PlimoLanguage::LabelHalfWidth(const std::vector<ArtLabel>& labels, size_t index,
                                    bool button) {
    const ArtLabel& label = labels[index];
    const float c = label.x + label.w / 2;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < labels.size(); ++i) {
        // Labels share a row when their tops differ by less than this label's height.
        if (i == index || std::abs(labels[i].y - label.y) >= label.h) continue;
        nearest = std::min(nearest, std::abs(labels[i].x + labels[i].w / 2 - c));
    }
    float m;
    if (std::isfinite(nearest))
        m = nearest / 2 - RowGap;
    else if (button)
        m = std::min(label.w / 2 + ButtonSpill, ButtonEdge - c);
    else
        m = std::min(c - ArtMarginLeft, ArtMarginRight - c);
    // Never narrower than the drawn area, which also covers a negative m from a centre outside the
    // margins.
    return std::max(label.w / 2, m);
}

void PlimoLanguage::LabelArt(std::string_view asset, engine::RectTransform& image, float width,
                             float height, const std::shared_ptr<engine::Font>& font) {
    const Table* table = Current();
    if (!table) return;
    auto entry = table->art.find(asset);
    // Leaving on an empty list also guarantees that smallest gets a real size below.
    if (entry == table->art.end() || entry->second.empty()) return;
    const std::vector<ArtLabel>& labels = entry->second;
    const bool button = asset.starts_with(ButtonPrefix);

    std::vector<engine::UiText*> texts;
    int smallest = std::numeric_limits<int>::max();
    for (size_t i = 0; i < labels.size(); ++i) {
        const ArtLabel& label = labels[i];
        const float c = label.x + label.w / 2;
        const float d = LabelHalfWidth(labels, i, button);

        engine::GameObject* object =
            engine::GameObject::Create("label " + label.ko, &image.gameObject());
        auto& rect = engine::RectTransform::Of(*object);
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta({2 * d * width, 2 * label.h * height});
        // Fractions run downwards but anchored y runs upwards, hence the minus. With height 100, y
        // 0.4 and h 0.2, the box is 40 high with its top at -30, so its middle, 50 down, is the
        // middle of the area.
        rect.SetAnchoredPosition({(c - d) * width, -(label.y - label.h / 2) * height});

        auto* text = object->AddComponent<engine::UiText>();
        object->AddComponent<PlimoCrispText>();
        text->SetFont(font);
        text->SetText(T(label.ko));
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
        text->SetRaycastTarget(false);
        // Must follow SetText, as the choice depends on the translated characters, and precede the
        // measuring, as the width depends on the font.
        FitFont(*text);

        int size = LabelStartSize(label.h * height, text->GetText());
        text->SetFontSize(size);
        // Shrinks a step at a time until the text fits its box; at the least size it stops and the
        // text may overflow.
        while (text->PreferredWidth() > 2 * d * width && size > LeastFitSize) {
            text->SetFontSize(--size);
        }

        if (label.color == "white") {
            text->SetColor(engine::Color::White());
            auto* shadow = object->AddComponent<engine::Shadow>();
            shadow->SetEffectColor(WhiteLabelShadow);
            shadow->SetEffectDistance(WhiteLabelShadowOffset);
        } else if (auto parsed = label.color.starts_with('#')
                                     ? engine::Color::ParseHtml(label.color)
                                     : std::nullopt) {
            text->SetColor(*parsed);
        } else {
            // An empty colour, an unknown word and a '#' value that does not parse all end here.
            text->SetColor(PlimoFigmaScreen::SignNavy);
        }
        object->AddComponent<PlimoArtLabel>()->SetText(text);
        // Known only after the last label, so sizes are evened out in a second pass: fitted sizes
        // of 20 and 14 both become 14.
        smallest = std::min(smallest, size);
        texts.push_back(text);
    }
    // A row of labels reads evenly at one size.
    for (engine::UiText* text : texts)
        text->SetFontSize(smallest);
}

// Invalidates references and pointers from Tables and Current, and lets earlier warnings be logged
// again. The language stored in Prefs stays.
void PlimoLanguage::Reset() {
    S() = State{};
}

}  // namespace plimo
