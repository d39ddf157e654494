#pragma once

namespace plimo {

// The run's presentation settings that the shared services take while a run or a menu is up.
// So far: the climb texts, the gameplay texts of the run in the chosen language.
class PlimoClimb {
  public:
    // Text key -> Korean text of the run (HUD lines, messages, card names).
    static constexpr const char* TextsPath = "PlimoLeap/Climb/Texts";

    // Loads the climb texts once and lays them, in the chosen language, over the data tables'
    // texts. Called again after a change of language.
    static void UseClimbTexts();
    // Forgets the loaded climb texts (tests, a restarted engine).
    static void ResetClimbTexts();
};

}  // namespace plimo
