#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The persistent key-value settings store. Reads and writes work on memory at once; Save()
// commits every change since the last save to a SQLite database in one transaction. A value
// read with another type than it was stored with reads as the default.
class Prefs {
  public:
    // Opens (or creates) the store file. A file that cannot be read as a store is renamed
    // aside with a ".corrupt-<timestamp>" suffix and a fresh store starts; when no file can be
    // used at all the store lives in memory only. Never throws.
    static void Open(const std::filesystem::path& file);
    // Saves and closes.
    static void Close();
    static bool IsOpen();
    static const std::filesystem::path& File();
    // $XDG_DATA_HOME/PlimoLeap, else ~/.local/share/PlimoLeap.
    static std::filesystem::path DefaultDirectory();
    static constexpr const char* kFileName = "settings.db";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // True when the changes reached the file (or there were none).
    static bool Save();
};

}  // namespace engine
