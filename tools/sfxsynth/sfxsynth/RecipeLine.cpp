/*
 * Splits one line of recipe text into a keyword, positional values, key=value options and the
 * steps after a colon, then hands them out with errors that carry the source and line. The
 * constructor does all the splitting, a caller reads through Value and Option, and Finish comes
 * last. Option and TakeSteps mark what was read, and Finish turns whatever stayed unmarked into an
 * error, so a statement must ask for its options before Finish runs.
 */
#include "sfxsynth/RecipeLine.h"

#include <sstream>

#include "sfxsynth/RecipeError.h"

namespace sfxsynth {

namespace {

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream stream{std::string(text)};
    std::string word;
    while (stream >> word)
        out.push_back(word);
    return out;
}

// '#' opens a comment only at the start of a word, so that sharps such as F#4 survive.
std::string_view stripComment(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
            return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace

// Keeps `source` by reference, so that string must outlive the line. The first ':' splits off the
// steps: `seq lead step=1/8: C4 - E4` gives the keyword seq, one value, one option and three
// steps.
RecipeLine::RecipeLine(const std::string& source, int line, std::string_view text)
    : source_(source), line_(line) {
    text = stripComment(text);
    std::string_view head = text;
    if (auto colon = text.find(':'); colon != std::string_view::npos) {
        head = text.substr(0, colon);
        steps_ = words(text.substr(colon + 1));
        hasSteps_ = true;
    }
    std::vector<std::string> parts = words(head);
    // Blank and comment-only lines end here with an empty keyword, which Empty() reports.
    if (parts.empty()) {
        if (hasSteps_) Fail("':' needs a statement before it");
        return;
    }
    keyword_ = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        auto equals = part.find('=');
        if (equals == std::string::npos) {
            values_.push_back(part);
            continue;
        }
        std::string key = part.substr(0, equals);
        std::string value = part.substr(equals + 1);
        if (key.empty() || value.empty()) Fail("'" + part + "' must be written key=value");
        for (const auto& existing : options_) {
            if (existing.first == key) Fail("option '" + key + "' is given twice");
        }
        options_.emplace_back(std::move(key), std::move(value));
    }
    // One flag per option, at the same index; Option sets it and Finish reads it.
    taken_.assign(options_.size(), false);
}

void RecipeLine::Fail(const std::string& message) const {
    throw RecipeError(source_, line_, message);
}

const std::string& RecipeLine::Value(std::size_t index, const char* what) const {
    if (index >= values_.size()) Fail("'" + keyword_ + "' needs " + what);
    return values_[index];
}

void RecipeLine::AllowValues(std::size_t count) const {
    if (values_.size() > count) {
        Fail("'" + keyword_ + "' takes at most " + std::to_string(count) + " value(s), '" +
             values_[count] + "' is one too many");
    }
}

std::optional<std::string> RecipeLine::Option(const std::string& key) {
    for (std::size_t i = 0; i < options_.size(); ++i) {
        if (options_[i].first == key) {
            taken_[i] = true;
            return options_[i].second;
        }
    }
    return std::nullopt;
}

void RecipeLine::Finish() const {
    for (std::size_t i = 0; i < options_.size(); ++i) {
        if (!taken_[i]) Fail("'" + keyword_ + "' has no option '" + options_[i].first + "'");
    }
    if (hasSteps_ && !stepsTaken_) Fail("'" + keyword_ + "' takes no steps after ':'");
}

}  // namespace sfxsynth
