/*
 * Turns marked-up text into a flat list of styled characters in three passes: it cuts the text
 * into tokens, pairs opening tags with closing ones on a stack, then replays the tokens while
 * tracking the current colour and weight. The replay needs the pairing to be finished, because
 * whether an opening tag is style or plain text depends on what follows it.
 */
#include "engine/ui/RichText.h"

#include <string>

#include "engine/Unicode.h"

namespace engine {
namespace {

enum class TagKind { Color, Bold };

struct Token {
    size_t begin = 0, end = 0;  // source range; a plain character when !isTag
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Bold;
    Color color;
    bool matched = false;
};

// Reads the tag starting at text[i] == '<'; returns false when it is not one we know.
bool ReadTag(std::u32string_view text, size_t i, Token& tag) {
    size_t close = text.find(U'>', i);
    // The nearest '>' ends the tag, so "<a <b>" gives the unknown body "a <b"; Parse then steps on
    // by one character and still finds the "<b>" inside.
    if (close == std::u32string_view::npos) return false;
    std::string body = Unicode::ToUtf8(text.substr(i + 1, close - i - 1));
    tag.begin = i;
    tag.end = close + 1;
    tag.isTag = true;
    if (body == "b" || body == "/b") {
        tag.kind = TagKind::Bold;
        tag.closing = body[0] == '/';
        return true;
    }
    if (body == "/color") {
        tag.kind = TagKind::Color;
        tag.closing = true;
        return true;
    }
    constexpr std::string_view kColor = "color=";
    if (body.starts_with(kColor)) {
        std::string value = body.substr(kColor.size());
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        auto color = Color::ParseHtml(value);
        // The token is half filled by now, but Parse drops it on false and emits the '<' as a
        // plain character.
        if (!color) return false;
        tag.kind = TagKind::Color;
        tag.color = *color;
        return true;
    }
    return false;
}

}  // namespace

std::vector<StyledChar> RichText::Parse(std::u32string_view text, bool richText) {
    std::vector<StyledChar> out;
    out.reserve(text.size());
    if (!richText) {
        for (char32_t c : text)
            out.push_back({c, std::nullopt, false});
        return out;
    }
    std::vector<Token> tokens;
    for (size_t i = 0; i < text.size();) {
        Token t;
        if (text[i] == U'<' && ReadTag(text, i, t)) {
            tokens.push_back(t);
            i = t.end;
        } else {
            Token plain;
            plain.begin = i;
            plain.end = i + 1;
            tokens.push_back(plain);
            ++i;
        }
    }
    // Pair the tags; whatever stays unpaired is shown as written.
    std::vector<size_t> open;
    for (size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        if (!t.isTag) continue;
        // A closing tag can only match the innermost open one. In "<b><color=#f00>x</b></color>"
        // the "</b>" meets the colour tag and stays text, "</color>" pairs, and "<b>" is left over
        // as text.
        if (!t.closing) {
            open.push_back(k);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }
    std::vector<Color> colors;
    int bold = 0;
    for (const Token& t : tokens) {
        if (t.isTag && t.matched) {
            if (t.kind == TagKind::Bold) {
                bold += t.closing ? -1 : 1;
            } else if (t.closing) {
                // Never pops an empty stack: a matched closing tag has its matched opening tag
                // earlier in the list.
                colors.pop_back();
            } else {
                colors.push_back(t.color);
            }
            continue;
        }
        std::optional<Color> color;
        if (!colors.empty()) color = colors.back();
        for (size_t i = t.begin; i < t.end; ++i)
            out.push_back({text[i], color, bold > 0});
    }
    return out;
}

}  // namespace engine
