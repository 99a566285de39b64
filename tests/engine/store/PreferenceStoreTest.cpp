/*
 * Checks that saved preferences keep their values and types across reopening, killed processes,
 * damaged files and other programs. The file tests work in a temporary profile holding prefs.db,
 * and often close one store before opening the next, because a profile admits one writing store at
 * a time. Some go round the store and use raw bytes or SQLite directly, to prepare a file or to
 * see what was really written. The kill tests fork a child that writes and dies, then the parent
 * reopens the profile. Behaviour shared by disk and memory stores runs once for each kind.
 */
#include "engine/store/PreferenceStore.h"

#include "platform/analytics/TempProfile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using engine::PreferenceStore;
using engine::StoreError;
using testing::HasSubstr;
using Type = PreferenceStore::Type;

namespace {

// Binary mode keeps the bytes as they are, which the before and after comparisons rely on. A file
// that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // Replaces any earlier content. The temporary stream is flushed and closed at the end of the
    // statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on a database file the way another program would.
void RunSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // SQLite creates a missing file but not a missing folder, so the folder must exist first. A
    // failed assertion here leaves this helper but not the test that called it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PreferenceStoreFile : public testing::Test {
protected:
    // Declared first because the two paths below are built from it, and members are initialised in
    // this order.
    TempProfile temp;
    // Just a path: the folder does not exist until a store or a test creates it.
    std::filesystem::path profile = temp.folder() / "profile";
    std::filesystem::path file = profile / "prefs.db";
};

} // namespace

TEST_F(PreferenceStoreFile, ValuesOfEachTypeSurviveReopening) {
    // Pasted into a statement as text, this key would end the string and drop the table. It has to
    // be handled as plain data, in writing and in reading.
    const std::string trickyKey = "'); DROP TABLE prefs; --";
    // The smallest positive float, which too little precision on the way to the file would turn
    // into 0 or another number.
    const float tiny = std::numeric_limits<float>::denorm_min();
    {
        // The inner block closes this store, so the values below come from the file and the
        // profile is free to be opened again.
        auto store = PreferenceStore::Open(profile);
        store->SetInt("TotalMoney", std::numeric_limits<int>::min());
        store->SetInt("TotalGems", std::numeric_limits<int>::max());
        store->SetFloat("Highscore_0_1", 0.1f);
        store->SetFloat("Tiny", tiny);
        store->SetFloat("Far", std::numeric_limits<float>::infinity());
        store->SetFloat("Odd", std::nanf(""));
        store->SetString("Unlock", "2024-05-01 13:45:00 \"ünïcode\" 'quoted'");
        store->SetString("Empty", "");
        store->SetString(trickyKey, "still here");
    }
    auto store = PreferenceStore::Open(profile);
    EXPECT_EQ(store->GetInt("TotalMoney"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("TotalGems"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("Highscore_0_1"), 0.1f);
    EXPECT_EQ(store->GetFloat("Tiny"), tiny);
    EXPECT_EQ(store->GetFloat("Far"), std::numeric_limits<float>::infinity());
    // With a default of 1, a lost NaN would read as 1 and fail. NaN differs even from itself, so
    // isnan is needed in place of an equality check.
    EXPECT_TRUE(std::isnan(store->GetFloat("Odd", 1.0f)));
    EXPECT_EQ(store->GetString("Unlock"), "2024-05-01 13:45:00 \"ünïcode\" 'quoted'");
    // The default differs from the stored value, which tells a stored empty string from a missing
    // key.
    EXPECT_EQ(store->GetString("Empty", "default"), "");
    EXPECT_EQ(store->GetString(trickyKey), "still here");
    EXPECT_EQ(store->List().size(), 9u);
}

TEST_F(PreferenceStoreFile, ProfileFolderIsCreatedWhenMissing) {
    const auto nested = profile / "deeper" / "still";
    // The store is a temporary and closes at the end of this statement. None of the three folder
    // levels exists before it.
    PreferenceStore::Open(nested)->SetInt("a", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / "prefs.db"));
}

TEST_F(PreferenceStoreFile, ProfileFolderThatIsAFileIsReportedByName) {
    WriteBytes(temp.folder() / "occupied", "x");
    try {
        PreferenceStore::Open(temp.folder() / "occupied");
        FAIL() << "opened a save inside a file";
    } catch (const StoreError& e) {
        EXPECT_THAT(e.what(), HasSubstr((temp.folder() / "occupied").string()));
    }
}

// Another program must see a plain table: one row per key with its type and a typed value.
TEST_F(PreferenceStoreFile, SaveIsAPlainTableForOtherTools) {
    {
        auto store = PreferenceStore::Open(profile);
        store->SetInt("TotalMoney", 250);
        store->SetFloat("Volume", 0.1f);
        store->SetString("Name", "car");
    }
    sqlite3* db = nullptr;
    // Opened for reading, so the check cannot change or create the file it looks at.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, value, typeof(value) FROM prefs ORDER BY key", -1,
                                 &rows, nullptr),
              SQLITE_OK);
    std::vector<std::string> seen;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        std::string line;
        // The fourth column is SQLite's own storage class, which shows that numbers are kept as
        // numbers and not as text.
        for (int c = 0; c < 4; ++c)
            line += std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, c))) + "|";
        seen.push_back(line);
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    // Widened directly to a double, 0.1f would show as 0.100000001490116. The row reads 0.1, so
    // the float is stored by its short decimal form.
    EXPECT_EQ(seen, (std::vector<std::string>{"Name|string|car|text|", "TotalMoney|int|250|integer|",
                                              "Volume|float|0.1|real|"}));
}

// The writer is killed right after its write calls return, without closing anything.
TEST_F(PreferenceStoreFile, WritesSurviveAKillRightAfterTheyReturn) {
    // Forked before this process opens a store, because an SQLite connection must not be carried
    // across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            auto store = PreferenceStore::Open(profile);
            store->SetInt("TotalMoney", 1234);
            store->SetFloat("Highscore_0_1", 87.25f);
            store->SetString("Unlock", "later");
            // SIGKILL cannot be caught, so no destructor runs and nothing is flushed or closed by
            // the program.
            std::raise(SIGKILL);
        } catch (...) {
        }
        // Reached only if something went wrong. Leaving with _exit keeps the child from returning
        // into googletest and running the remaining tests a second time.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells the intended kill from exit code 3. The wait has also made sure the child is gone and
    // no longer holds the profile.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    auto store = PreferenceStore::Open(profile);
    EXPECT_EQ(store->GetInt("TotalMoney"), 1234);
    EXPECT_EQ(store->GetFloat("Highscore_0_1"), 87.25f);
    EXPECT_EQ(store->GetString("Unlock"), "later");
}

// Killed at an arbitrary moment of a run of writes: the save opens cleanly and holds at least the
// last write the writer saw return.
TEST_F(PreferenceStoreFile, KillDuringWritesLosesNothingThatReturned) {
    // Carries from child to parent the number of the last round whose writes both returned.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(pipeEnds[0]);
        try {
            auto store = PreferenceStore::Open(profile);
            // Has no end of its own; the kill stops it, or an exception or a failed pipe write.
            for (int i = 1;; ++i) {
                store->SetInt("Counter", i);
                store->SetString("Text", std::to_string(i));
                // Sent after both calls return, so a number the parent has read stands for writes
                // that must survive.
                if (write(pipeEnds[1], &i, sizeof i) != sizeof i) break;
            }
        } catch (...) {
        }
        _exit(3);
    }
    // While the parent kept this end open, a child that died early would leave the read below
    // waiting forever instead of seeing the end of the pipe.
    close(pipeEnds[1]);
    int acknowledged = 0;
    // Each round overwrites the number with the next one, so after 25 reads it holds 25.
    while (acknowledged < 25 &&
           read(pipeEnds[0], &acknowledged, sizeof acknowledged) == sizeof acknowledged) {
    }
    // The child has kept writing meanwhile, so the save may be well past round 25 by now.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(pipeEnds[0]);
    ASSERT_EQ(acknowledged, 25) << "child stopped early, status " << status;

    auto store = PreferenceStore::Open(profile);
    const int counter = store->GetInt("Counter");
    EXPECT_GE(counter, acknowledged);
    const int text = std::stoi(store->GetString("Text", "0"));
    // Counter is written before Text, so a kill between them leaves, for example, 31 and 30. Any
    // other gap means a lost or reordered write.
    EXPECT_TRUE(text == counter || text == counter - 1) << counter << " / " << text;
}

namespace {

// One way to make a file that the store must refuse. The text names the case in a failure message.
struct RefusedFile {
    const char* what;
    // Makes the file at the given path.
    void (*make)(const std::filesystem::path& file);
};

std::string RandomBytes(std::size_t count) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xFF);
    return bytes;
}

// A real save of ours, several pages long.
void MakeSave(const std::filesystem::path& file) {
    // Closed on return, so callers can change the finished file. The parent folder is used because
    // the store picks the file name itself.
    auto store = PreferenceStore::Open(file.parent_path());
    // The values alone come to 200 * 50 = 10,000 bytes, more than two pages of 4096, so the file
    // has a third page to damage.
    for (int i = 0; i < 200; ++i)
        store->SetString("Key_" + std::to_string(i), std::string(50, 'v'));
}

void DamagedSave(const std::filesystem::path& file) {
    MakeSave(file);
    std::string bytes = ReadBytes(file);
    // Overwrites the third page, bytes 8192 to 12287, and keeps the file's length. The header in
    // the first page stays intact, so the file still looks like a database at its start.
    bytes.replace(2 * 4096, 4096, RandomBytes(4096));
    WriteBytes(file, bytes);
}

void CutSave(const std::filesystem::path& file) {
    MakeSave(file);
    // Leaves one whole page of 4096 bytes and 1904 bytes of the second, while the header still
    // describes the longer file.
    std::filesystem::resize_file(file, 6000);
}

using Path = std::filesystem::path;

// The cases go from files that are no database at all to databases that differ from a save only in
// their tables or settings. Lambdas without captures convert to the plain function pointer the
// struct holds.
const RefusedFile kRefusedFiles[] = {
    {"a few bytes of text", [](const Path& file) { WriteBytes(file, "hello"); }},
    {"a page of random bytes", [](const Path& file) { WriteBytes(file, RandomBytes(4096)); }},
    {"a save with a damaged page", DamagedSave},
    {"a save cut short", CutSave},
    {"another program's database",
     [](const Path& file) { RunSql(file, "CREATE TABLE scores(name, points)"); }},
    {"an empty database with settings", [](const Path& file) { RunSql(file, "PRAGMA user_version = 3"); }},
    {"a prefs table of another shape",
     [](const Path& file) { RunSql(file, "CREATE TABLE prefs(name, data)"); }},
    {"our table next to another one",
     [](const Path& file) {
         // The prefs table has the accepted shape here, so the second table alone must cause the
         // refusal.
         RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value); CREATE TABLE x(y)");
     }},
};

} // namespace

TEST_F(PreferenceStoreFile, DamagedOrForeignFilesAreRefusedByNameAndLeftAsTheyAre) {
    for (const RefusedFile& refused : kRefusedFiles) {
        SCOPED_TRACE(refused.what);
        // Each case starts from an empty folder, so files left by the previous one cannot affect
        // the listing below. The folder is made here because not every case creates it.
        std::filesystem::remove_all(profile);
        std::filesystem::create_directories(profile);
        refused.make(file);
        const std::string before = ReadBytes(file);
        // Guards the case itself: without a file, Open would create a new save and prove nothing.
        ASSERT_FALSE(before.empty());
        try {
            PreferenceStore::Open(profile);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr(file.string()));
        }
        // A refusal must not repair, convert or reset the file, so every byte has to match.
        EXPECT_EQ(ReadBytes(file), before);
        // The profile's lock file is the only one beside it.
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(profile))
            files.push_back(entry.path().filename().string());
        // A directory listing comes in no set order.
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, (std::vector<std::string>{"prefs.db", "prefs.lock"})) << "files added next to it";
    }
}

TEST_F(PreferenceStoreFile, AHandMadeTableOfOurShapeIsAccepted) {
    std::filesystem::create_directories(profile);
    // The second row has a value that does not fit its type, and the third a type name the store
    // does not know. Neither makes the whole file refused.
    RunSql(file,
           "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value);"
           "INSERT INTO prefs VALUES('TotalMoney', 'int', 99), ('Broken', 'int', 'abc'), ('Odd', 'bool', 1)");
    auto store = PreferenceStore::Open(profile);
    EXPECT_EQ(store->GetInt("TotalMoney"), 99);
    // The default of -1 shows that the text is treated as missing and not read as 0.
    EXPECT_EQ(store->GetInt("Broken", -1), -1);
    EXPECT_EQ(store->TypeOf("Odd"), std::nullopt);
    // Both unusable rows are left out of the list as well.
    ASSERT_EQ(store->List().size(), 1u);
    EXPECT_EQ(store->List()[0].key, "TotalMoney");
}

namespace {

// The behaviour every store shares, on disk and in memory.
class AnyStore : public testing::TestWithParam<bool> {
protected:
    // Declared before the store so that it is destroyed after it, and the folder outlasts the open
    // file.
    TempProfile temp;
    std::unique_ptr<PreferenceStore> store =
        GetParam() ? PreferenceStore::Open(temp.folder()) : PreferenceStore::InMemory();
};

} // namespace

// Runs each test twice, with false for the memory store and true for the one on disk.
INSTANTIATE_TEST_SUITE_P(OnDiskAndInMemory, AnyStore, testing::Bool());

TEST_P(AnyStore, MissingKeysReadAsTheirDefaults) {
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->TypeOf("missing"), std::nullopt);
    // Deleting a key that does not exist is allowed and adds nothing.
    store->DeleteKey("missing");
    EXPECT_TRUE(store->List().empty());
}

TEST_P(AnyStore, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
    store->SetInt("Key", 5);
    // There is no conversion between types: the stored 5 is not offered as 5.0 or "5".
    EXPECT_EQ(store->GetFloat("Key", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("Key", "d"), "d");
    EXPECT_EQ(store->TypeOf("Key"), Type::Int);

    // Writing another type replaces both the value and the type under the same key, so the list
    // still has one entry at the end.
    store->SetString("Key", "5");
    EXPECT_EQ(store->GetInt("Key", -1), -1);
    EXPECT_EQ(store->GetString("Key"), "5");
    EXPECT_EQ(store->TypeOf("Key"), Type::String);

    store->SetFloat("Key", 5.0f);
    EXPECT_EQ(store->GetInt("Key", -1), -1);
    EXPECT_EQ(store->GetFloat("Key"), 5.0f);
    EXPECT_EQ(store->List().size(), 1u);
}

TEST_P(AnyStore, ListShowsEveryKeyInOrderAsText) {
    // Written out of order, so the sorted result has to come from the store.
    store->SetString("c", "three");
    store->SetInt("a", -3);
    store->SetFloat("b", 1.0f / 3.0f);
    store->SetFloat("d", 1e7f);
    const auto entries = store->List();
    ASSERT_EQ(entries.size(), 4u);
    // Floats are listed with seven significant digits, which is not always exact: the float
    // nearest to 1/3 is closer to 0.33333334. The last entry shows the exponent form of a large
    // number.
    const std::vector<std::tuple<std::string, Type, std::string>> expected = {{"a", Type::Int, "-3"},
                                                                              {"b", Type::Float, "0.3333333"},
                                                                              {"c", Type::String, "three"},
                                                                              {"d", Type::Float, "1E+07"}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(std::tie(entries[i].key, entries[i].type, entries[i].value),
                  std::tie(std::get<0>(expected[i]), std::get<1>(expected[i]), std::get<2>(expected[i])));
    }
}

TEST_P(AnyStore, DeleteTakesOneKeyAndDeleteAllTakesEvery) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "3");
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_TRUE(store->List().empty());
    // Clearing removes the values but leaves the store ready for new ones.
    store->SetInt("a", 4);
    EXPECT_EQ(store->GetInt("a"), 4);
}

TEST(PreferenceStoreInstance, FirstLiveStoreIsTheOneTheGameSees) {
    // Holds only if no earlier test in this process left a store alive.
    EXPECT_EQ(PreferenceStore::Instance(), nullptr);
    auto store = PreferenceStore::InMemory();
    EXPECT_EQ(PreferenceStore::Instance(), store.get());
    {
        engine::LogCapture log;
        // A second store may exist, but it gives a warning and does not take the first one's
        // place.
        auto second = PreferenceStore::InMemory();
        EXPECT_EQ(PreferenceStore::Instance(), store.get());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "engine::PreferenceStore: a second one"));
    }
    // The second store is destroyed by now, and its end must not clear an instance that belongs to
    // the first.
    EXPECT_EQ(PreferenceStore::Instance(), store.get());
    store.reset();
    EXPECT_EQ(PreferenceStore::Instance(), nullptr);
}

TEST(PreferenceStoreTypes, NamesReadBack) {
    for (Type type : {Type::Int, Type::Float, Type::String}) {
        EXPECT_EQ(PreferenceStore::TypeFromName(PreferenceStore::TypeName(type)), type);
    }
    // Names must match exactly, capitals included.
    EXPECT_EQ(PreferenceStore::TypeFromName("Int"), std::nullopt);
    EXPECT_EQ(PreferenceStore::TypeFromName("bool"), std::nullopt);
}

TEST_P(AnyStore, CountersStopAtTheIntRangeInsteadOfWrapping) {
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    store->SetInt("TotalMoney", 2'147'000'000);
    // The true sum is 2,156,032,703, above the largest int of 2,147,483,647, so the counter stops
    // there.
    EXPECT_EQ(store->AddInt("TotalMoney", 9'032'703), most);
    EXPECT_EQ(store->AddInt("TotalMoney", 1), most);
    EXPECT_EQ(store->GetInt("TotalMoney"), most);
    // The excess is not remembered: subtracting 5 starts from the limit itself.
    EXPECT_EQ(store->AddInt("TotalMoney", -5), most - 5);
    store->SetInt("Debt", least + 2);
    // The same at the other end, where least + 2 - 10 would fall 8 below the range.
    EXPECT_EQ(store->AddInt("Debt", -10), least);
    EXPECT_EQ(store->AddInt("Fresh", 3), 3);
    store->SetString("Typed", "x");
    // Counting starts from 0, so adding 2 to a string gives 2 and not an error.
    EXPECT_EQ(store->AddInt("Typed", 2), 2) << "a value of another type counts as missing";
}

TEST_P(AnyStore, WritesOfATransactionLandTogetherOrNotAtAll) {
    try {
        // The exception below destroys this transaction without a commit, and that undoes its
        // writes.
        PreferenceStore::Transaction outer(*store);
        store->SetInt("MaxLevelUnlocked", 3);
        {
            PreferenceStore::Transaction inner(*store);
            store->AddInt("TotalMoney", 50);
            // An inner commit is not final: when the outer transaction is dropped, these 50 are
            // undone with the rest.
            inner.Commit();
        }
        throw std::runtime_error("the run stops half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(store->HasKey("MaxLevelUnlocked"));
    EXPECT_FALSE(store->HasKey("TotalMoney"));

    // The same writes again, this time committed, so the keys missing above are now present.
    PreferenceStore::Transaction outer(*store);
    store->SetInt("MaxLevelUnlocked", 3);
    store->AddInt("TotalMoney", 50);
    outer.Commit();
    EXPECT_EQ(store->GetInt("MaxLevelUnlocked"), 3);
    EXPECT_EQ(store->GetInt("TotalMoney"), 50);
}

// Killed between the writes of a transaction: none of them is in the save.
TEST_F(PreferenceStoreFile, AKillInsideATransactionLeavesNoneOfItsWrites) {
    // The temporary store closes here, which lets the child open the profile. The 10 is the value
    // that must still be there afterwards.
    PreferenceStore::Open(profile)->SetInt("TotalMoney", 10);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            auto store = PreferenceStore::Open(profile);
            PreferenceStore::Transaction endOfRun(*store);
            store->SetInt("MaxLevelUnlocked", 1);
            store->AddInt("TotalMoney", 500);
            // The transaction's destructor does not run, so the undoing cannot depend on the
            // program and must hold when the file is next opened.
            std::raise(SIGKILL);
        } catch (...) {
        }
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
    auto store = PreferenceStore::Open(profile);
    // 510 would mean that half of the unfinished transaction had been kept.
    EXPECT_EQ(store->GetInt("TotalMoney"), 10);
    EXPECT_FALSE(store->HasKey("MaxLevelUnlocked"));
}

TEST_F(PreferenceStoreFile, OneProgramPlaysAProfileAtATime) {
    // Kept open through the refused attempt below, since its lifetime is what holds the profile.
    auto playing = PreferenceStore::Open(profile);
    playing->SetInt("LevelAttempt_0_1", 4);
    try {
        PreferenceStore::Open(profile);
        ADD_FAILURE() << "a second program opened the profile";
    } catch (const StoreError& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr(profile.string() + ": the profile is in use by another running game"));
    }
    // Looking at the values beside the running game is fine; writing through that view is not.
    auto looking = PreferenceStore::Open(profile, PreferenceStore::Access::ReadOnly);
    EXPECT_EQ(looking->GetInt("LevelAttempt_0_1"), 4);
    EXPECT_THROW(looking->SetInt("LevelAttempt_0_1", 5), StoreError);
    // Closing the writing store frees the profile. The read-only view is still open at the next
    // line and does not stop a new writer.
    playing.reset();
    EXPECT_EQ(PreferenceStore::Open(profile)->GetInt("LevelAttempt_0_1"), 4);
}

TEST_F(PreferenceStoreFile, ASaveLockedByAnotherProgramIsReportedAsLocked) {
    PreferenceStore::Open(profile)->SetInt("TotalMoney", 10);
    const std::string before = ReadBytes(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes SQLite's own lock on the database, which is separate from the profile's lock file. The
    // message must therefore name the database file and not speak of another running game.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        PreferenceStore::Open(profile);
        ADD_FAILURE() << "opened a locked save";
    } catch (const StoreError& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.string() + ": locked by another program"));
        // A locked save is whole and can be opened later, so it must not be reported like a broken
        // one.
        EXPECT_THAT(e.what(), testing::Not(HasSubstr("damaged")));
    }
    // Ends a transaction that wrote nothing, so the byte comparison below covers just the refused
    // opening.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(ReadBytes(file), before);
}
