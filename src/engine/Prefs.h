#pragma once

#include <cstdint>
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
// never the saves before it, and never leaves a store that cannot be read. A commit that fails
// (a full disk, say) keeps its values and is tried again at the next save and at every wait.
//
// Only a file SQLite finds damaged (not a database, malformed, failing its check, or in a
// format it will not write) is moved aside. A store that cannot be written (another copy of the
// game has it, a read-only folder, a full disk, a busy file, an I/O error) stays as it is: its
// values are shown, changes stay in memory, and every save and wait first tries to take the
// store for writing again.
class Prefs {
  public:
    // Opens (or creates) the store file; says in one line of the log what it could not do.
    // Never throws.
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
    // Waits until every save handed over so far is committed (changes not saved stay in memory),
    // trying failed ones again; true when they reached the file. On a store that cannot be
    // written, true only when nothing changed.
    static bool WaitForWrites();

    // True while this process writes the store and its saves land; false for a store that only
    // shows what it holds, and while saves fail.
    static bool Storing();
    // Why the store is not written just now (what the system or SQLite said); empty while it is.
    static std::string Problem();
    // Changes whenever the values in memory were read from the file anew (an open, or taking
    // the store over from another copy), so that what was worked out from them is read again.
    static uint64_t Generation();
};

}  // namespace engine
