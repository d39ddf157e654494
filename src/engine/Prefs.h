#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The persistent key-value settings store. Reads and writes work on memory at once; a save
// hands every change since the last one to the store's writer thread, which commits it to a
// SQLite database (write-ahead log, synchronous commits) in one transaction. Saves reach the
// file in the order they were made; when several are waiting the writer commits them together,
// newest values winning. A value read with another type than it was stored with reads as the
// default.
//
// Durability: once Save() or WaitForWrites() has returned true, what it covers is on disk and
// survives the process being killed (and the machine losing power). A save in the background
// is usually on disk within a commit's time (a few milliseconds); a kill before that loses it,
// never the saves before it, and never leaves a store that cannot be read.
class Prefs {
  public:
    // Opens (or creates) the store file. A file that cannot be read as a store is renamed
    // aside with a ".corrupt-<timestamp>" suffix (never over an earlier copy) and a fresh store
    // starts; when no file can be used at all the store lives in memory only. While another
    // process has the same store open, this one reads what is stored and keeps its changes in
    // memory only (said once in the log). Never throws.
    static void Open(const std::filesystem::path& file);
    // Saves, waits for the writer and closes.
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
    // Hands the changes to the writer and waits for the commit: true when they, and every save
    // before them, reached the file (or there was nothing to save).
    static bool Save();
    // Hands the changes to the writer and returns at once, so a frame never waits on the disk.
    // Inside a SaveGroup it waits for the group's end.
    static void SaveInBackground();

    // Changes that belong together (the coins and the record of a finished run) reach the file
    // in one commit: background saves made while a group lives are handed over as one when the
    // outermost group ends. Save() still saves at once.
    class SaveGroup {
      public:
        SaveGroup();
        ~SaveGroup();
        SaveGroup(const SaveGroup&) = delete;
        SaveGroup& operator=(const SaveGroup&) = delete;
    };
    // Waits until every save handed over so far is committed (changes not saved stay in memory);
    // true when they reached the file.
    static bool WaitForWrites();
};

}  // namespace engine
