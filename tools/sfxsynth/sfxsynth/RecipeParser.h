#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sfxsynth/Recipe.h"
#include "sfxsynth/RecipeLine.h"

namespace sfxsynth {

// Reads the recipe language described in tools/sfxsynth/README.md. Throws RecipeError naming the
// source and line of the first fault.
class RecipeParser {
  public:
    static Recipe Parse(std::string_view text, const std::string& sourceName);

  private:
    explicit RecipeParser(std::string sourceName) : source_(std::move(sourceName)) {}

    void Statement(RecipeLine& line);
    void InstrumentStatement(RecipeLine& line, Instrument& instrument);
    void FinishInstrument(const RecipeLine& line);
    void Note(RecipeLine& line);
    void Sequence(RecipeLine& line);
    void Finish(int lastLine);

    double Time(const RecipeLine& line, const std::string& text, const char* what) const;
    double Beats(const RecipeLine& line, double count) const;
    std::size_t InstrumentIndex(const RecipeLine& line, const std::string& name) const;
    void AddNote(int line, const Recipe::Note& note);

    std::string source_;
    Recipe recipe_;
    std::optional<double> tempo_;
    std::optional<Instrument> open_;  // instrument block being read
    int openLine_ = 0;
    int loopLine_ = 0;
    std::vector<int> noteLines_;
};

}  // namespace sfxsynth
