#include "presentation/PlimoClimb.h"

#include <optional>

#include "engine/Resources.h"
#include "services/GameTables.h"
#include "services/JsonFields.h"
#include "services/PlimoLanguage.h"

namespace plimo {
namespace {

std::optional<GameTables::TextMap>& ClimbTexts() {
    static std::optional<GameTables::TextMap> texts;
    return texts;
}

// A missing or malformed resource gives no texts; a member that is not a string is left out.
GameTables::TextMap LoadClimbTexts() {
    auto json = engine::Resources::LoadJson(PlimoClimb::TextsPath);
    return json ? JsonFields::StringMembers(*json) : GameTables::TextMap{};
}

}  // namespace

void PlimoClimb::UseClimbTexts() {
    if (!ClimbTexts()) ClimbTexts() = LoadClimbTexts();
    GameTables::UseTexts(PlimoLanguage::Texts(ClimbTexts()));
}

void PlimoClimb::ResetClimbTexts() {
    ClimbTexts().reset();
}

}  // namespace plimo
