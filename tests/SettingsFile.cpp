#include "SettingsFile.h"

#include <sqlite3.h>

#include "engine/Prefs.h"

namespace plimo::test {

std::map<std::string, std::string> SettingsFile::Read(const std::filesystem::path& file) {
    // Saves handed to the store's writer count as saved once it has committed them.
    engine::Prefs::WaitForWrites();
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    // Through the real file system, as another process would, whatever this one fakes.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs;", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const unsigned char* key = sqlite3_column_text(stmt, 0);
                const unsigned char* value = sqlite3_column_text(stmt, 1);
                if (!key) continue;
                values[reinterpret_cast<const char*>(key)] =
                    value ? reinterpret_cast<const char*>(value) : "";
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return values;
}

}  // namespace plimo::test
