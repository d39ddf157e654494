/*
 * Keeps one process-wide set of tables, filled from the database asset at the first lookup that
 * needs them. The chosen mode is not cached: its id is read from the preferences on each call, so
 * a change takes effect at the next lookup. A text is looked for in the override first, then in
 * the tables, and the caller's fallback comes last.
 */
#include "services/GameTables.h"

#include <unordered_map>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "services/SaveSpace.h"

namespace plimo {
namespace {

struct Tables {
    bool loaded = false;
    std::shared_ptr<const GameDatabase> gameDatabase;
    std::unordered_map<std::string, std::string> texts;
    std::unordered_map<std::string, size_t> modes;  // index into modeList; a later row wins
    std::vector<ModeRow> modeList;
    std::vector<AugmentRow> augments;
    std::optional<GameTables::TextMap> textOverride;
};

Tables& T() {
    static Tables tables;
    return tables;
}

}  // namespace

std::shared_ptr<const GameDatabase> GameTables::Database() {
    Tables& t = T();
    if (!t.gameDatabase) t.gameDatabase = engine::Resources::LoadAsset<GameDatabase>(ResourceName);
    return t.gameDatabase;
}

void GameTables::Ensure() {
    Tables& t = T();
    if (t.loaded) return;
    // From here on the tables count as loaded, empty ones too when the asset is missing.
    t.loaded = true;
    std::shared_ptr<const GameDatabase> db = Database();
    if (!db) return;
    for (const TextRow& row : db->texts) {
        if (!row.key.empty()) t.texts[row.key] = row.value;
    }
    for (const ModeRow& row : db->modes) {
        if (row.id.empty()) continue;
        // An index stays valid while the list grows, where a pointer could dangle. Of two rows
        // with the same id both stay in the list, but the lookup finds the second.
        t.modes[row.id] = t.modeList.size();
        t.modeList.push_back(row);
    }
    for (const AugmentRow& row : db->augments) {
        if (!row.id.empty()) t.augments.push_back(row);
    }
}

std::string GameTables::ModePref() {
    return SaveSpace::Key("Mode");
}

const ModeRow* GameTables::CurrentMode() {
    Ensure();
    std::string id = engine::Prefs::GetString(ModePref(), "");
    if (id.empty()) {
        if (auto db = Database()) id = db->defaultModeId;
    }
    if (id.empty()) return nullptr;
    Tables& t = T();
    auto it = t.modes.find(id);
    // The pointer leads into the shared list, so it must not be kept across Reset.
    return it == t.modes.end() ? nullptr : &t.modeList[it->second];
}

const std::vector<ModeRow>& GameTables::Modes() {
    Ensure();
    return T().modeList;
}

const std::vector<AugmentRow>& GameTables::Augments() {
    Ensure();
    return T().augments;
}

float GameTables::ScaleGold(float amount) {
    const ModeRow* mode = CurrentMode();
    return amount * (mode ? mode->goldMul : 1.f);
}

float GameTables::ScaleMonsterStat(float amount) {
    const ModeRow* mode = CurrentMode();
    return amount * (mode ? mode->monsterStatMul : 1.f);
}

void GameTables::SetMode(std::string_view id) {
    // The id is not checked here; a non-empty one without a row leaves CurrentMode null, and both
    // scale functions then multiply by 1.
    engine::Prefs::SetString(ModePref(), id);
    engine::Prefs::SaveInBackground();
}

void GameTables::UseTexts(std::optional<TextMap> texts) {
    T().textOverride = std::move(texts);
}

std::string GameTables::Text(std::string_view key, std::string_view fallback) {
    Tables& t = T();
    if (t.textOverride) {
        auto it = t.textOverride->find(key);
        // An empty override counts as absent, so the table's text is still tried.
        if (it != t.textOverride->end() && !it->second.empty()) return it->second;
    }
    Ensure();
    auto it = t.texts.find(std::string(key));
    if (it == t.texts.end() || it->second.empty()) return std::string(fallback);
    return it->second;
}

void GameTables::Reset() {
    Tables& t = T();
    // This drops the text override too.
    t = Tables{};
}

}  // namespace plimo
