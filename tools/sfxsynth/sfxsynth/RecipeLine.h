#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sfxsynth {

// One statement of a recipe split into keyword, values, key=value options and (for `seq`) the
// steps after ':'. Options are taken one by one so that misspelt ones can be reported.
class RecipeLine {
  public:
    RecipeLine(const std::string& source, int line, std::string_view text);

    bool Empty() const { return keyword_.empty(); }
    const std::string& Keyword() const { return keyword_; }
    int Line() const { return line_; }

    [[noreturn]] void Fail(const std::string& message) const;

    std::size_t ValueCount() const { return values_.size(); }
    const std::string& Value(std::size_t index, const char* what) const;
    void AllowValues(std::size_t count) const;

    std::optional<std::string> Option(const std::string& key);

    bool HasSteps() const { return hasSteps_; }
    const std::vector<std::string>& TakeSteps() {
        stepsTaken_ = true;
        return steps_;
    }

    // Rejects options nobody asked for and steps on a statement that takes none.
    void Finish() const;

  private:
    const std::string& source_;
    int line_;
    std::string keyword_;
    std::vector<std::string> values_;
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<bool> taken_;
    std::vector<std::string> steps_;
    bool hasSteps_ = false;
    bool stepsTaken_ = false;
};

}  // namespace sfxsynth
