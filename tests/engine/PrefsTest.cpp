#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "FaultyDisk.h"
#include "KilledWriter.h"
#include "SettingsFile.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"

namespace plimo::test {
namespace {

using engine::Prefs;

// Keys in the file, read with SQLite directly as an outside process would, without waiting for
// the store's writer.
std::vector<std::string> KeysOnDisk(const std::filesystem::path& file) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key;", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return keys;
}

class PrefsTest : public ::testing::Test {
  protected:
    std::vector<std::string> StoredKeys() const { return KeysOnDisk(File()); }
    // Copies of the store moved aside as damaged.
    int CopiesKeptAside() const {
        int copies = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            copies += entry.path().filename().string().find(".corrupt") != std::string::npos;
        return copies;
    }
    void TearDown() override { Prefs::Close(); }
    std::filesystem::path File() const { return dir.Path() / "settings.db"; }
    TempDir dir;
};

TEST_F(PrefsTest, TypedReadsFallBackToTheDefaultForOtherTypes) {
    Prefs::Open(File());
    Prefs::SetInt("i", 7);
    Prefs::SetFloat("f", 0.25f);
    Prefs::SetString("s", "한글 text");
    EXPECT_EQ(Prefs::GetInt("i", -1), 7);
    EXPECT_EQ(Prefs::GetFloat("i", -1), -1);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(Prefs::GetInt("f", 3), 3);
    EXPECT_EQ(Prefs::GetString("s"), "한글 text");
    EXPECT_EQ(Prefs::GetInt("missing", 42), 42);
    EXPECT_TRUE(Prefs::HasKey("s"));
    Prefs::DeleteKey("s");
    EXPECT_FALSE(Prefs::HasKey("s"));
}

TEST_F(PrefsTest, OnlySavedChangesReachAnotherProcess) {
    Prefs::Open(File());
    Prefs::SetInt("kept", 1);
    Prefs::Save();
    Prefs::SetInt("unsaved", 2);
    Prefs::DeleteKey("kept");  // deleted in memory only

    // What another process finds on disk right now.
    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"kept"}));

    Prefs::Save();
    Prefs::Close();
    Prefs::Open(File());
    EXPECT_FALSE(Prefs::HasKey("kept"));
    EXPECT_EQ(Prefs::GetInt("unsaved"), 2);
}

// Saves in the background reach the file in order, the newest value winning; what was never
// saved stays in memory only.
TEST_F(PrefsTest, BackgroundSavesReachTheFileInOrder) {
    Prefs::Open(File());
    Prefs::SetInt("gone", 1);
    Prefs::Save();
    for (int i = 1; i <= 300; ++i) {
        Prefs::SetInt("counter", i);
        Prefs::SetString("payload", std::string(500, static_cast<char>('a' + i % 26)));
        if (i == 150) Prefs::DeleteKey("gone");
        Prefs::SaveInBackground();
    }
    Prefs::SetInt("unsaved", 2);
    ASSERT_TRUE(Prefs::WaitForWrites());
    std::map<std::string, std::string> stored = SettingsFile::Read(File());
    EXPECT_EQ(stored["counter"], "300");
    EXPECT_EQ(stored["payload"], std::string(500, static_cast<char>('a' + 300 % 26)));
    EXPECT_FALSE(stored.contains("gone"));
    EXPECT_FALSE(stored.contains("unsaved"));
}

// While another connection holds the file's write lock the commit fails; the values stay
// queued and the next save writes them.
TEST_F(PrefsTest, ASaveThatCouldNotBeWrittenIsKeptForTheNextSave) {
    Prefs::Open(File());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    Prefs::SetInt("kept", 7);
    engine::LogCapture log;
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(log.Count("could not be saved"), 1);
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(SettingsFile::Read(File())["kept"], "7");
}

// A store that cannot be written when the game starts is not damaged: it stays where it is,
// what it holds is shown, changes are kept in memory, and the first save after the trouble
// has passed stores them beside everything that was there.
TEST_F(PrefsTest, AStoreThatCannotBeWrittenAtStartIsShownLeftInPlaceAndStoredOnceItCanBe) {
    struct Case {
        const char* name;
        FaultyDisk::Mode disk;
        bool busy;  // another program holds the file locked
        const char* reason;
    };
    const Case cases[] = {
        {"full disk", FaultyDisk::Mode::Full, false, "disk I/O error"},
        {"read-only folder", FaultyDisk::Mode::ReadOnly, false, "the file cannot be written"},
        {"busy file", FaultyDisk::Mode::Working, true, "database is locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        Prefs::Open(File());
        Prefs::SetInt("coins", 3100);
        Prefs::SetString("owned", "theme1|star|ribbon");
        ASSERT_TRUE(Prefs::Save());
        Prefs::Close();

        FaultyDisk disk(c.disk);
        sqlite3* other = nullptr;
        if (c.busy) {
            ASSERT_EQ(sqlite3_open_v2(File().c_str(), &other, SQLITE_OPEN_READWRITE, "unix"),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        engine::LogCapture log;
        Prefs::Open(File());
        EXPECT_EQ(Prefs::GetInt("coins"), 3100);
        EXPECT_EQ(Prefs::GetString("owned"), "theme1|star|ribbon");
        EXPECT_FALSE(Prefs::Storing());
        EXPECT_EQ(Prefs::Problem(), c.reason);
        Prefs::SetInt("coins", 3150);
        EXPECT_FALSE(Prefs::Save());
        if (!c.busy) {
            EXPECT_EQ(SettingsFile::Read(File())["coins"], "3100");
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(std::string("cannot be written (") + c.reason),
                  std::string::npos)
            << log.Lines()[0].text;

        disk.Set(FaultyDisk::Mode::Working);
        if (other) {
            sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        EXPECT_TRUE(Prefs::Save());
        EXPECT_TRUE(Prefs::Storing());
        EXPECT_EQ(log.Count("can be written again; 1 settings changed meanwhile are saved"), 1);
        Prefs::Close();
        std::map<std::string, std::string> stored = SettingsFile::Read(File());
        EXPECT_EQ(stored["coins"], "3150");
        EXPECT_EQ(stored["owned"], "theme1|star|ribbon");
        EXPECT_EQ(CopiesKeptAside(), 0);
    }
}

// A full disk during play: the save that fails keeps its values (and the file its last whole
// save); it is tried again at the next save and when the game waits for its saves, and the log
// says once that saves fail and once when they land.
TEST_F(PrefsTest, ASaveThatFailsForLackOfSpaceIsKeptAndLandsOnceThereIsRoom) {
    FaultyDisk disk;
    Prefs::Open(File());
    Prefs::SetInt("coins", 100);
    ASSERT_TRUE(Prefs::Save());

    engine::LogCapture log;
    disk.Set(FaultyDisk::Mode::Full);
    // More than the log already has room for, so the commit needs new blocks.
    Prefs::SetString("payload", std::string(200000, 'p'));
    Prefs::SetInt("coins", 250);
    Prefs::SaveInBackground();
    EXPECT_FALSE(Prefs::WaitForWrites());
    EXPECT_FALSE(Prefs::Storing());
    Prefs::SetInt("best", 9);
    Prefs::SaveInBackground();
    EXPECT_FALSE(Prefs::WaitForWrites());
    EXPECT_EQ(log.Count("could not be saved"), 1);
    EXPECT_EQ(log.Count("database or disk is full"), 1);
    std::map<std::string, std::string> stored = SettingsFile::Read(File());
    EXPECT_EQ(stored["coins"], "100");
    EXPECT_FALSE(stored.contains("best"));

    disk.Set(FaultyDisk::Mode::Working);
    EXPECT_TRUE(Prefs::WaitForWrites());
    EXPECT_TRUE(Prefs::Storing());
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("settings saved to"), std::string::npos)
        << log.Lines().back().text;
    stored = SettingsFile::Read(File());
    EXPECT_EQ(stored["coins"], "250");
    EXPECT_EQ(stored["best"], "9");
    EXPECT_EQ(stored["payload"].size(), 200000u);
    EXPECT_EQ(CopiesKeptAside(), 0);
    Prefs::Close();  // before the disk goes
}

TEST_F(PrefsTest, ACorruptFileIsKeptAsideAndAFreshStoreStarts) {
    {
        std::ofstream out(File(), std::ios::binary);
        out << "this is not a database, but it is the player's file";
    }
    engine::LogCapture log;
    Prefs::Open(File());
    EXPECT_EQ(log.Count("could not be read"), 1);
    Prefs::SetInt("after", 5);
    EXPECT_TRUE(Prefs::Save());
    int asides = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) {
            std::ifstream in(entry.path());
            std::string content((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(content, "this is not a database, but it is the player's file");
            ++asides;
        }
    }
    EXPECT_EQ(asides, 1);
    Prefs::Close();
    Prefs::Open(File());
    EXPECT_EQ(Prefs::GetInt("after"), 5);
}

// A store whose rows read back but whose pages are broken where a write goes: kept aside, and
// what could be read carries over into the fresh store, so the next saves are not lost.
TEST_F(PrefsTest, ADamagedStoreThatStillReadsCarriesItsValuesIntoTheFreshOne) {
    std::filesystem::copy_file(std::filesystem::path(PLIMO_SOURCE_DIR) /
                                   "fuzz/corpus/SettingsStoreFuzz/reads-but-cannot-be-written.db",
                               File());
    engine::LogCapture log;
    Prefs::Open(File());
    EXPECT_EQ(log.Count("with the 3 settings that could be read"), 1);
    Prefs::SetInt("after", 5);
    EXPECT_TRUE(Prefs::Save());
    Prefs::Close();
    Prefs::Open(File());
    EXPECT_EQ(Prefs::GetInt("after"), 5);
    EXPECT_EQ(Prefs::GetString("TopRuns"), "120|1767000000;57|1766990000");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("PlimoLeap.Volume"), 0.5f);
    EXPECT_EQ(Prefs::GetInt("PlimoLeap.Launches"), 3);
    EXPECT_EQ(log.Count("could not be read"), 1);
}

// A file SQLite reads but will never write (a file format version above the one it writes) would
// take no save ever: it is kept aside like a damaged one, and what it held carries over.
TEST_F(PrefsTest, AFileSQLiteWillNotWriteIsKeptAsideAndItsValuesCarryOver) {
    Prefs::Open(File());
    Prefs::SetInt("coins", 3100);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    {
        std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(18);
        file.put(3).put(1);  // write version 3, read version 1
    }
    engine::LogCapture log;
    Prefs::Open(File());
    EXPECT_EQ(log.Count("kept beside with a .corrupt suffix"), 1);
    EXPECT_EQ(CopiesKeptAside(), 1);
    EXPECT_EQ(Prefs::GetInt("coins"), 3100);
    Prefs::SetInt("after", 5);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(SettingsFile::Read(File())["coins"], "3100");
}

TEST_F(PrefsTest, ACorruptFileMovedAsideAgainKeepsTheEarlierCopy) {
    for (const char* content : {"first broken file", "second broken file"}) {
        {
            std::ofstream out(File(), std::ios::binary);
            out << content;
        }
        Prefs::Open(File());
        Prefs::Close();
    }
    std::set<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) != 0) continue;
        std::ifstream in(entry.path());
        kept.insert(std::string((std::istreambuf_iterator<char>(in)), {}));
    }
    EXPECT_EQ(kept, (std::set<std::string>{"first broken file", "second broken file"}));
}

// A second copy of the game on the same data (here: the lock taken by another open file, and
// that copy's saves written beside it) shows the stored values and stores nothing, so the first
// copy's updates are never undone. Once the first copy quits, the second one's next save takes
// the store over: what it changed meanwhile is stored, unless the first copy had changed the
// same setting since, and its later saves are kept.
TEST_F(PrefsTest, ASecondCopyStoresNothingUntilTheFirstQuitsThenTakesTheStoreOver) {
    Prefs::Open(File());
    Prefs::SetInt("coins", 10);
    Prefs::SetInt("best", 50);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();

    const int first = open((File().string() + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(first, 0);
    ASSERT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);
    engine::LogCapture log;
    Prefs::Open(File());
    EXPECT_EQ(log.Count("in use by another copy of the game"), 1);
    EXPECT_FALSE(Prefs::Storing());
    const uint64_t before = Prefs::Generation();
    EXPECT_EQ(Prefs::GetInt("coins"), 10);
    Prefs::SetInt("coins", 20);
    Prefs::SetFloat("music", 0.5f);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(SettingsFile::Read(File())["coins"], "10");

    // The first copy stores a run of its own, then quits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &other, SQLITE_OPEN_READWRITE, "unix"), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "UPDATE prefs SET value = 15 WHERE key = 'coins';"
                           "UPDATE prefs SET value = 80 WHERE key = 'best';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    close(first);
    EXPECT_EQ(log.Count("in use by another copy of the game"), 1);  // said once

    Prefs::SetInt("runs", 1);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(Prefs::Storing());
    EXPECT_NE(Prefs::Generation(), before);
    EXPECT_EQ(log.Count("can be written again; 2 settings changed meanwhile are saved now, 1 "
                        "that another copy changed meanwhile keep what it stored"),
              1);
    EXPECT_EQ(Prefs::GetInt("coins"), 15);
    EXPECT_EQ(Prefs::GetInt("best"), 80);
    Prefs::SetInt("coins", Prefs::GetInt("coins") + 5);
    EXPECT_TRUE(Prefs::Save());
    std::map<std::string, std::string> stored = SettingsFile::Read(File());
    EXPECT_EQ(stored["coins"], "20");
    EXPECT_EQ(stored["best"], "80");
    EXPECT_EQ(stored["music"], "0.5");
    EXPECT_EQ(stored["runs"], "1");
}

TEST_F(PrefsTest, AnUnusableLocationKeepsTheGameRunningInMemory) {
    engine::LogCapture log;
    Prefs::Open("/proc/plimo-cannot-write-here/settings.db");
    Prefs::SetInt("x", 1);
    EXPECT_EQ(Prefs::GetInt("x"), 1);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_GE(log.Count("cannot be opened"), 1);
}

// Saves made in the background are on disk once the game changes scene or quits, even while
// the writer is still busy with a large commit before them.
class PrefsFlushTest : public EngineTest {};

TEST_F(PrefsFlushTest, SceneChangesAndQuittingWaitForBackgroundSaves) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "scene change");
        StartEngine();
        Prefs::DeleteAll();
        Prefs::Save();
        for (int i = 0; i < 400; ++i)
            Prefs::SetString("bulk" + std::to_string(i), std::string(4000, 'x'));
        Prefs::SaveInBackground();
        Prefs::SetInt("last", 1);
        Prefs::SaveInBackground();
        if (quit) {
            StopEngine();
        } else {
            LoadScene([] {});
        }
        const std::vector<std::string> keys = KeysOnDisk(DataDir() / Prefs::kFileName);
        EXPECT_TRUE(std::ranges::find(keys, "last") != keys.end());
        EXPECT_EQ(keys.size(), 401u);
    }
}

// Pays a run out on its first frame, on a full disk, and sees it fail on its second; frees the
// room again on its third frame when asked.
class PayoutOnAFullDisk : public engine::Component {
  public:
    static inline FaultyDisk* disk = nullptr;
    static inline bool roomComesBack = false;
    void OnUpdate() override {
        if (++frame_ == 1) {
            disk->Set(FaultyDisk::Mode::Full);
            Prefs::SetString("payload", std::string(200000, 'p'));
            Prefs::SetInt("coins", 250);
            Prefs::SaveInBackground();
        }
        if (frame_ == 2) Prefs::WaitForWrites();
        if (frame_ == 3 && roomComesBack) disk->Set(FaultyDisk::Mode::Working);
    }

  private:
    int frame_ = 0;
};

// A payout that cannot be stored by the time the game quits makes the run fail, in one line of
// the log; one that lands at quitting after all is said so, and the run ends well.
TEST_F(PrefsFlushTest, QuittingWithProgressNotStoredFailsTheRunInOneLine) {
    FaultyDisk disk;
    PayoutOnAFullDisk::disk = &disk;
    engine::SceneManager::Register("PayoutOnAFullDisk", [] {
        engine::GameObject::Create("payout")->AddComponent<PayoutOnAFullDisk>();
    });
    for (const bool roomComesBack : {false, true}) {
        SCOPED_TRACE(roomComesBack ? "room comes back" : "the disk stays full");
        PayoutOnAFullDisk::roomComesBack = roomComesBack;
        disk.Set(FaultyDisk::Mode::Working);
        engine::EngineOptions options = DefaultOptions();
        options.scene = "PayoutOnAFullDisk";
        options.frames = 5;
        StartEngine(options);
        engine::LogCapture log;
        const int exitCode = Engine().Run();
        StopEngine();
        disk.Set(FaultyDisk::Mode::Working);
        const std::string coins = SettingsFile::Read(DataDir() / Prefs::kFileName)["coins"];
        if (roomComesBack) {
            EXPECT_EQ(exitCode, 0);
            EXPECT_EQ(log.Count("quitting with progress not stored"), 0);
            EXPECT_EQ(log.Count("settings saved to"), 1);
            EXPECT_EQ(coins, "250");
        } else {
            EXPECT_EQ(exitCode, engine::kOutputFailedExitCode);
            EXPECT_EQ(log.Count("quitting with progress not stored"), 1);
            EXPECT_EQ(log.Count("(database or disk is full); what changed since the last save "
                                "that landed is lost"),
                      1);
            EXPECT_EQ(coins, "");
        }
    }
}

// The writer half of the kill test below: runs only in the child process that test starts
// (a fresh exec of this binary, so no threads or locks of earlier tests come along).
TEST(PrefsKillChild, Writer) {
    const auto file = KilledWriter::ChildFile();
    if (!file) GTEST_SKIP() << "only runs as the child of the kill test";
    // As the game saves: every change handed to the writer without waiting, and now and then
    // a wait for the writer, as a scene change or quitting makes.
    const bool background = std::getenv("PLIMO_PREFS_CHILD_BACKGROUND") != nullptr;
    Prefs::Open(*file);
    for (int i = Prefs::GetInt("counter") + 1;; ++i) {
        Prefs::SetInt("counter", i);
        Prefs::SetString("payload",
                         std::string(2000, static_cast<char>('a' + i % 26)) + std::to_string(i));
        if (background) Prefs::SaveInBackground();
        const bool confirmed = background ? i % 8 == 0 && Prefs::WaitForWrites() : Prefs::Save();
        if (confirmed) KilledWriter::Confirm(i);
    }
}

// A process killed at any moment while saving never leaves a store that fails to open and
// never loses a value whose save had returned.
TEST_F(PrefsTest, KillingTheProcessWhileItSavesLosesNothingSaved) {
    std::mt19937 rng(7);
    int lastConfirmed = 0;
    for (int round = 0; round < 100; ++round) {
        lastConfirmed =
            std::max(lastConfirmed, KilledWriter::RunAndKill("PrefsKillChild.Writer", File(), rng));

        engine::LogCapture log;
        Prefs::Open(File());
        ASSERT_EQ(log.Count("could not be read"), 0) << "round " << round;
        int counter = Prefs::GetInt("counter");
        ASSERT_GE(counter, lastConfirmed) << "round " << round;
        // Both keys were written in one transaction.
        std::string payload = Prefs::GetString("payload");
        if (counter > 0) {
            ASSERT_EQ(payload, std::string(2000, static_cast<char>('a' + counter % 26)) +
                                   std::to_string(counter));
        } else {
            ASSERT_EQ(payload, "");
        }
        Prefs::Close();
    }
    // The kills must have landed while saves were going on, or the test proves nothing.
    EXPECT_GT(lastConfirmed, 0);
}

// The game's saves do not wait for the disk. A kill at any moment still leaves a store that
// opens, holding one whole save (never half of one), no older than the last the writer
// confirmed.
TEST_F(PrefsTest, KillingTheProcessDuringBackgroundSavesKeepsAWholeSave) {
    struct BackgroundChildren {
        BackgroundChildren() { setenv("PLIMO_PREFS_CHILD_BACKGROUND", "1", 1); }
        ~BackgroundChildren() { unsetenv("PLIMO_PREFS_CHILD_BACKGROUND"); }
    } background;
    std::mt19937 rng(11);
    int confirmed = 0;
    for (int round = 0; round < 40; ++round) {
        confirmed =
            std::max(confirmed, KilledWriter::RunAndKill("PrefsKillChild.Writer", File(), rng));
        engine::LogCapture log;
        Prefs::Open(File());
        ASSERT_EQ(log.Count("could not be read"), 0) << "round " << round;
        const int counter = Prefs::GetInt("counter");
        ASSERT_GE(counter, confirmed) << "round " << round;
        const std::string whole = counter == 0
                                      ? ""
                                      : std::string(2000, static_cast<char>('a' + counter % 26)) +
                                            std::to_string(counter);
        ASSERT_EQ(Prefs::GetString("payload"), whole) << "round " << round;
        Prefs::Close();
    }
    EXPECT_GT(confirmed, 0);
}

}  // namespace
}  // namespace plimo::test

namespace plimo::test {
namespace {

// A stored integer beyond 32 bits (another build, an edited file) reads as the nearest int,
// never wrapped round to another number or sign.
TEST_F(PrefsTest, IntegersPastThirtyTwoBitsReadClampedToTheIntRange) {
    const struct {
        const char* key;
        const char* stored;
        int read;
    } cases[] = {
        {"largest", "9223372036854775807", INT_MAX},  // read as -1 by a plain cast
        {"smallest", "-9223372036854775808", INT_MIN},
        {"twoToThe32", "4294967296", INT_MAX},  // read as 0 by a plain cast
        {"pastInt", "2147483648", INT_MAX},     // read as INT_MIN by a plain cast
        {"inRange", "-2147483648", INT_MIN},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    std::string sql =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
        " value);";
    for (const auto& c : cases)
        sql += std::string("INSERT INTO prefs VALUES('") + c.key + "', 0, " + c.stored + ");";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    Prefs::Open(File());
    for (const auto& c : cases)
        EXPECT_EQ(Prefs::GetInt(c.key), c.read) << c.key;
}

}  // namespace
}  // namespace plimo::test
