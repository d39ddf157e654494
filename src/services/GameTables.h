#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Format.h"
#include "services/GameDatabase.h"

namespace plimo {

// Loads the designers' tables once and answers lookups: the chosen mode, the mode and card
// lists, and every gameplay text (with the Korean fallback written at the call).
class GameTables {
  public:
    static constexpr const char* ResourceName = "GameDatabase";
    using TextMap = std::map<std::string, std::string, std::less<>>;

    // Asked of the resources again while it is missing.
    static std::shared_ptr<const GameDatabase> Database();
    static std::string ModePref();
    // The stored mode, else the data's default; null when that id has no row.
    static const ModeRow* CurrentMode();
    static const std::vector<ModeRow>& Modes();
    static const std::vector<AugmentRow>& Augments();
    static float ScaleGold(float amount);
    static float ScaleMonsterStat(float amount);
    static void SetMode(std::string_view id);
    // Lays a dictionary over the database's texts; nullopt removes it.
    static void UseTexts(std::optional<TextMap> texts);

    static std::string Text(std::string_view key, std::string_view fallback);
    // Formatted with "{0}", "{1}"...; a text that does not fit the arguments comes back as it is.
    template <class... Args>
    static std::string Text(std::string_view key, std::string_view fallback, Args&&... args) {
        std::string text = Text(key, fallback);
        if constexpr (sizeof...(Args) == 0) {
            return text;
        } else {
            return engine::Format::Apply(text, std::forward<Args>(args)...);
        }
    }

    // Forgets the loaded tables so that the next lookup loads them again (a restarted engine).
    static void Reset();

  private:
    static void Ensure();
};

}  // namespace plimo
