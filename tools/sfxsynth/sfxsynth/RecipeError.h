#pragma once

#include <stdexcept>
#include <string>

namespace sfxsynth {

// A recipe that cannot be rendered; the message names the file and line ("jump.synth:4: ...").
class RecipeError : public std::runtime_error {
  public:
    RecipeError(const std::string& source, int line, const std::string& message)
        : std::runtime_error(source + ":" + std::to_string(line) + ": " + message), line_(line) {}

    int Line() const { return line_; }

  private:
    int line_;
};

}  // namespace sfxsynth
