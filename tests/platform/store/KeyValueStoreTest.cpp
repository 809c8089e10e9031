/*
 * Exercises the settings store through its public calls on real SQLite files: exact round trips,
 * defaults, deletion, damaged files, competing writers and writers killed mid-work. The fixture
 * gives a test its own temporary directory and collects the errors logged in this process, so
 * tests can check both what the store returns and how often it complains. Many tests close the
 * store and open it again, because only then do the values have to come from the file. Raw SQLite
 * connections play the part of other programs, and forked children play other copies of the game
 * or a writer to be killed.
 */
#include "platform/store/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace compline {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Collects the errors logged while it lives.
class ErrorLog {
public:
    // The sink holds `this`, so the object must stay where it was built; that is why copying is
    // deleted below. The text is copied because the message arrives as a view.
    ErrorLog() {
        Log::SetSink([this](const Log::Level level, const std::string_view message) {
            if (level == Log::Level::Error) errors_.emplace_back(message);
        });
    }
    // An empty sink takes the place of the lambda, so a later message cannot reach a destroyed
    // object.
    ~ErrorLog() { Log::SetSink({}); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::vector<std::string> errors_;
};

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, const std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second connection to the file, as another process or a tool would have.
SqliteDatabase OpenRaw(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    // The result code is not looked at: SQLite normally sets the handle even when opening fails,
    // and the failure then shows in the first use of the connection. No busy timeout is set here.
    sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    return SqliteDatabase(handle);
}

// A failed ASSERT leaves only this function, so the caller runs on with the test already marked as
// failed.
void ExecuteRaw(sqlite3* const database, const char* const sql) {
    ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
}

// Gives "ok" for a sound file, otherwise the first problem found or SQLite's own message. The
// result becomes a std::string before the statement and then the connection are destroyed, so it
// does not point into either.
std::string IntegrityCheck(const std::filesystem::path& file) {
    const SqliteDatabase database = OpenRaw(file);
    SqliteStatement check(database.get(), "PRAGMA integrity_check");
    if (!check) return sqlite3_errmsg(database.get());
    return check.Step() == SQLITE_ROW ? check.ColumnText(0) : sqlite3_errmsg(database.get());
}

class KeyValueStoreTest : public testing::Test {
protected:
    // Test name and process id keep tests and parallel runs apart. Whatever an earlier process
    // with the same id left behind is removed first; the directory itself is not made here, so
    // opening a store has to make it.
    KeyValueStoreTest()
        : directory_(std::filesystem::temp_directory_path() /
                     ("compline-store-" +
                      std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                      std::to_string(getpid()))) {
        std::filesystem::remove_all(directory_);
    }
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    ~KeyValueStoreTest() override {
        std::error_code error;
        std::filesystem::remove_all(directory_, error);
    }

    std::unique_ptr<KeyValueStore> OpenStore() const { return KeyValueStore::Open(directory_); }
    std::filesystem::path DatabaseFile() const { return directory_ / "settings.db"; }

    // The files that Open moved aside, in name order.
    std::vector<std::filesystem::path> AsideFiles() const {
        // A missing directory sets the error and gives the end iterator, so the result is an empty
        // list.
        std::vector<std::filesystem::path> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
            const std::string name = entry.path().filename().string();
            // The -wal and -shm companions are skipped so that one damaged database counts as one
            // file.
            if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    const std::filesystem::path directory_;
    // Forked children get their own copy of this log, so errors logged in a child never show up in
    // the parent's checks.
    ErrorLog log_;
};

// values

TEST_F(KeyValueStoreTest, ValuesOfEveryTypeReadBackExactlyAfterReopen) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"minus one", -1}, {"largest", INT_MAX}, {"smallest", INT_MIN}};
    // Values that rounding or a detour through short decimal text would change: one third has no
    // exact binary form, and the subnormal would easily become zero.
    const std::vector<std::pair<std::string, float>> floats = {
        {"third", 1.0f / 3.0f},
        {"negative zero", -0.0f},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"whole", 3.0f}};
    // Keys and values that look like SQL must be treated as plain data, and bytes that are not
    // UTF-8 must come back unchanged.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"empty", ""},
        {"quotes", "it's \"quoted\""},
        {"'); DROP TABLE settings;--", "x'); DELETE FROM settings; SELECT ('"},
        {"cyrillic", "Сестра идёт"},
        {"not utf-8", "\xff\xfe\x80"},
        {"controls", "a\nb\tc\r"},
        {"long", std::string(100000, 'x')}};

    auto store = OpenStore();
    for (const auto& [key, value] : ints)
        store->SetInt("int " + key, value);
    for (const auto& [key, value] : floats)
        store->SetFloat("float " + key, value);
    for (const auto& [key, value] : texts)
        store->SetString("text " + key, value);
    // The empty string is a key like the others.
    store->SetInt("", 7);

    const auto expectAll = [&](const KeyValueStore& readBack) {
        // The defaults 12345 and "?" differ from all values in the lists, so a lost key cannot
        // pass for a stored one.
        for (const auto& [key, value] : ints)
            EXPECT_EQ(readBack.GetInt("int " + key, 12345), value) << key;
        for (const auto& [key, value] : floats) {
            const float read = readBack.GetFloat("float " + key, 12345.0f);
            // Bits are compared because -0.0f == 0.0f is true and would hide a lost sign.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(value)) << key;
        }
        for (const auto& [key, value] : texts)
            EXPECT_EQ(readBack.GetString("text " + key, "?"), value) << key;
        EXPECT_EQ(readBack.GetInt(""), 7);
    };
    expectAll(*store);
    // Closed before the next open; assigning directly would open the second store while the first
    // still lives.
    store.reset();
    store = OpenStore();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->Path(), DatabaseFile());
    expectAll(*store);
    EXPECT_THAT(log_.Errors(), IsEmpty());
}

TEST_F(KeyValueStoreTest, GettersGiveTheDefaultForAnAbsentKeyOrAKeyOfAnotherType) {
    const auto store = OpenStore();
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    store->SetString("text", "7");

    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetFloat("absent"), 0.0f);
    EXPECT_EQ(store->GetString("absent"), "");
    // Each list leaves out the key that does hold the type asked for. "text" holds "7", yet GetInt
    // must give 42: values are not converted between types.
    for (const std::string_view key : {"absent", "float", "text"})
        EXPECT_EQ(store->GetInt(key, 42), 42) << key;
    for (const std::string_view key : {"absent", "int", "text"})
        EXPECT_EQ(store->GetFloat(key, 1.5f), 1.5f) << key;
    for (const std::string_view key : {"absent", "int", "float"})
        EXPECT_EQ(store->GetString(key, "-"), "-") << key;
}

// Values that no write of the game makes: another program or damage put them there.
TEST_F(KeyValueStoreTest, AStoredValueOfTheWrongClassIsIgnoredWithOneMessage) {
    // The temporary store creates the file and its table and is gone by the end of this statement,
    // before the raw connection opens.
    OpenStore()->SetInt("placeholder", 0);
    {
        const SqliteDatabase other = OpenRaw(DatabaseFile());
        // Rows tagged 2, 1 and 3 are read below with GetFloat, GetInt and GetString, but their
        // values do not fit: a blob, a number above INT_MAX, text, a number in place of text, and
        // a fraction.
        ExecuteRaw(
            other.get(),
            "INSERT INTO settings VALUES ('sensivityFactor', 2, x'00ff'), ('gameover', 1, 99999999999999),"
            " ('diff', 1, 'two'), ('lang', 3, 42), ('music', 1, 1.5)");
    }
    const auto store = OpenStore();
    // Three rounds make 15 reads but may log only five messages, one per key. For 'music' the
    // count matters most: cutting 1.5 down to 1 would give the same result as the default.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(store->GetFloat("sensivityFactor", 10.0f), 10.0f);
        EXPECT_EQ(store->GetInt("gameover", 0), 0);
        EXPECT_EQ(store->GetInt("diff", 1), 1);
        EXPECT_EQ(store->GetString("lang", "-"), "-");
        EXPECT_EQ(store->GetInt("music", 1), 1);
    }
    ASSERT_THAT(log_.Errors(), SizeIs(5));
    EXPECT_THAT(log_.Errors()[0], HasSubstr("'sensivityFactor'"));
    EXPECT_THAT(log_.Errors()[1], HasSubstr("'gameover'"));

    // The key is written again as it should be, and reads back.
    EXPECT_EQ(store->AddToInt("gameover", 1), 1);
    EXPECT_EQ(store->GetInt("gameover"), 1);
}

TEST_F(KeyValueStoreTest, WritingAnotherTypeReplacesTheValue) {
    auto store = OpenStore();
    store->SetInt("volume", 3);
    store->SetString("volume", "loud");
    store.reset();
    store = OpenStore();
    EXPECT_EQ(store->GetString("volume"), "loud");
    // The default -1 shows that the older 3 is gone and not merely hidden behind the text.
    EXPECT_EQ(store->GetInt("volume", -1), -1);

    store->SetFloat("volume", 0.5f);
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    EXPECT_EQ(store->GetString("volume", "-"), "-");
}

TEST_F(KeyValueStoreTest, NanIsRefusedAndTheOldValueStays) {
    const auto store = OpenStore();
    store->SetFloat("sensitivity", 0.75f);
    // SQLite turns a NaN bound as a double into NULL, so it could not be read back as written. The
    // store must refuse it with exactly one message and keep 0.75.
    store->SetFloat("sensitivity", std::nanf(""));
    EXPECT_EQ(store->GetFloat("sensitivity"), 0.75f);
    EXPECT_THAT(log_.Errors(), ElementsAre(HasSubstr("'sensitivity'")));
}

// existence and deletion

TEST_F(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("music"));
    store->SetInt("music", 1);
    store->SetString("name", "Ana");
    EXPECT_TRUE(store->HasKey("music"));

    store->DeleteKey("music");
    // Deleting a key that does not exist must leave the others alone.
    store->DeleteKey("never written");
    store.reset();
    store = OpenStore();
    EXPECT_FALSE(store->HasKey("music"));
    EXPECT_EQ(store->GetInt("music", -1), -1);
    EXPECT_EQ(store->GetString("name"), "Ana");
}

TEST_F(KeyValueStoreTest, DeleteAllLeavesAnEmptyStoreAfterReopen) {
    auto store = OpenStore();
    store->SetInt("day", 3);
    store->SetFloat("volume", 0.5f);
    store->SetString("language", "es");
    store->DeleteAll();
    store.reset();
    store = OpenStore();
    for (const std::string_view key : {"day", "volume", "language"})
        EXPECT_FALSE(store->HasKey(key)) << key;
    // The emptied store must still accept writes.
    store->SetInt("day", 1);
    EXPECT_EQ(store->GetInt("day"), 1);
}

// damaged files and unusable directories

// Fills the file with what a damaged or foreign settings file could hold.
using DamageMaker = void (*)(const std::filesystem::path& file);

// The pattern starts with bytes 0, 7, 14 and so lacks the header text that opens every SQLite
// database.
void WriteGarbage(const std::filesystem::path& file) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>(i * 7 % 251);
    WriteFile(file, bytes);
}

// A sound database whose table has the expected name but only two columns, so the table's name
// alone must not be enough to accept it.
void WriteForeignTable(const std::filesystem::path& file) {
    const SqliteDatabase database = OpenRaw(file);
    ExecuteRaw(database.get(),
               "CREATE TABLE settings (name TEXT, setting BLOB); INSERT INTO settings VALUES ('a', 1)");
}

void OverwriteATablePage(const std::filesystem::path& file) {
    {
        // The inner block closes the store before the file is read, so that the rows are in the
        // main file. 400 values of 100 bytes make 40000 bytes, well above the three pages of 4096
        // needed below.
        const auto store = KeyValueStore::Open(file.parent_path());
        for (int i = 0; i < 400; ++i)
            store->SetString("key " + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Overwrites bytes 4096 to 12287, the second and third page at a page size of 4096. The first
    // page with the header and schema stays whole, so the damage lies deeper than the start of the
    // file.
    std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\x5a');
    WriteFile(file, bytes);
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<std::pair<std::string, DamageMaker>> damages = {{"not a database", WriteGarbage},
                                                                      {"foreign table", WriteForeignTable},
                                                                      {"broken page", OverwriteATablePage}};
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Clears the aside file of the round before, so that the count of one below holds in each
        // round.
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        damage(DatabaseFile());
        // Taken before the store opens, since opening moves the file away.
        const std::string original = ReadFile(DatabaseFile());
        const std::size_t errorsBefore = log_.Errors().size();

        auto store = OpenStore();
        ASSERT_THAT(AsideFiles(), SizeIs(1));
        const std::filesystem::path aside = AsideFiles().front();
        // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary data.
        EXPECT_TRUE(ReadFile(aside) == original) << "the aside copy differs from the damaged file";
        ASSERT_EQ(log_.Errors().size(), errorsBefore + 1);
        EXPECT_THAT(log_.Errors().back(), HasSubstr(DatabaseFile().string()));
        EXPECT_THAT(log_.Errors().back(), HasSubstr(aside.string()));

        EXPECT_TRUE(store->IsPersistent());
        // "a" comes from the foreign table and "key 1" from the broken database; neither may be
        // carried over.
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("key 1"));
        store->SetInt("day", 2);
        store.reset();
        store = OpenStore();
        EXPECT_EQ(store->GetInt("day"), 2);
        // The second open finds the healthy new file, so it must neither move anything nor log
        // again.
        EXPECT_THAT(AsideFiles(), SizeIs(1));
        EXPECT_EQ(log_.Errors().size(), errorsBefore + 1);
    }
}

TEST_F(KeyValueStoreTest, AsideFilesAreNeverOverwritten) {
    std::filesystem::create_directories(directory_);
    std::vector<std::string> originals;
    for (const std::string_view garbage : {"first damaged file........", "second damaged file......."}) {
        WriteFile(DatabaseFile(), garbage);
        originals.emplace_back(garbage);
        // The store is destroyed at once, so the next round overwrites a closed database. Both
        // opens can fall within the same moment, and the aside names must still differ.
        OpenStore().reset();
    }
    const std::vector<std::filesystem::path> asides = AsideFiles();
    ASSERT_THAT(asides, SizeIs(2));
    std::vector<std::string> contents = {ReadFile(asides[0]), ReadFile(asides[1])};
    // Name order need not be the order of damage, so the contents are sorted; `originals` is
    // already sorted, "first" before "second".
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, originals);
}

TEST_F(KeyValueStoreTest, DirectoryThatCannotBeMadeFallsBackToMemory) {
    std::filesystem::create_directories(directory_);
    WriteFile(directory_ / "plain file", "not a directory");
    // A path below a plain file cannot be created even by root, whom permission bits would not
    // stop.
    const std::filesystem::path unusable = directory_ / "plain file" / "compline";

    const auto store = KeyValueStore::Open(unusable);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->Path().empty());
    EXPECT_THAT(log_.Errors(), ElementsAre(HasSubstr(unusable.string())));

    store->SetInt("day", 4);
    store->SetString("name", "Ana");
    EXPECT_EQ(store->GetInt("day"), 4);
    EXPECT_EQ(store->GetString("name"), "Ana");
    EXPECT_THAT(log_.Errors(), SizeIs(1));
}

// other writers

TEST_F(KeyValueStoreTest, WriteWaitsWhileAnotherConnectionHoldsTheLock) {
    const auto store = OpenStore();
    const SqliteDatabase other = OpenRaw(DatabaseFile());
    // IMMEDIATE takes the write lock now, without waiting for a first write, so the store is sure
    // to meet it.
    ExecuteRaw(other.get(), "BEGIN IMMEDIATE");
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr);
    });
    store->SetInt("day", 5);
    // Joined before `other` goes out of scope, because the thread uses it by reference; destroying
    // an unjoined thread would also end the program.
    release.join();
    EXPECT_EQ(OpenStore()->GetInt("day"), 5);
    EXPECT_THAT(log_.Errors(), IsEmpty());
}

// Copies of the game on one data folder count together: six processes add to one counter at once.
TEST_F(KeyValueStoreTest, CountersLoseNoUpdateWhenCopiesShareTheFile) {
    constexpr int kCopies = 6;
    constexpr int kAdds = 40;
    // This store is closed before the forks, as an SQLite connection must not be carried into a
    // child process. Each child opens its own.
    OpenStore()->SetInt("gameover", 0);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const auto store = KeyValueStore::Open(directory_);
            // Reading and writing must be one step: if two copies both read 10 and both write 11,
            // one add is lost and the sum falls short of 6 * 40 = 240.
            for (int add = 0; add < kAdds; ++add)
                store->AddToInt("gameover", 1);
            // Leaves without running destructors, so the child neither deletes the shared
            // directory nor goes on with the remaining tests.
            _exit(0);
        }
        copies.push_back(pid);
    }
    for (const pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(OpenStore()->GetInt("gameover"), kCopies * kAdds);
}

TEST_F(KeyValueStoreTest, FailedWritesAreLoggedOnceAndTheStoreGoesOn) {
    const auto store = OpenStore();
    const SqliteDatabase other = OpenRaw(DatabaseFile());
    ExecuteRaw(other.get(), "BEGIN IMMEDIATE");
    // The lock is held throughout, so both writes must give up in the end, and together they may
    // log only one message.
    store->SetInt("day", 1);
    store->SetString("name", "Ana");
    EXPECT_THAT(log_.Errors(), ElementsAre(HasSubstr(DatabaseFile().string())));

    ExecuteRaw(other.get(), "COMMIT");
    store->SetInt("day", 2);
    EXPECT_EQ(OpenStore()->GetInt("day"), 2);
    // The failed write is dropped: it is neither kept in memory nor made up for once the lock is
    // free.
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_THAT(log_.Errors(), SizeIs(1));
}

// durability

constexpr int kSlots = 97;  // keys written in turn, one per step

// Steps 5 and 102 share "slot 5". The other slots keep values from earlier steps, which lets a
// check notice when an older commit is lost.
std::string SlotKey(const int step) {
    return "slot " + std::to_string(step % kSlots);
}

// One step writes every key with the step's number, then reports the number down the pipe.
[[noreturn]] void WriteStepsForever(const std::filesystem::path& directory, const int firstStep,
                                    const int report) {
    const auto store = KeyValueStore::Open(directory);
    for (int step = firstStep;; ++step) {
        // The order int, float, text, slot is what ExpectStepsCommittedInOrder relies on; change
        // both together.
        store->SetInt("step int", step);
        store->SetFloat("step float", static_cast<float>(step));
        store->SetString("step text", std::to_string(step));
        store->SetInt(SlotKey(step), step);
        // Sent only after all four writes have returned, so a number in the pipe means its step
        // must be found in the file. A write this small to a pipe is not split.
        if (write(report, &step, sizeof step) != sizeof step) _exit(1);
    }
}

// Appends reports until the writer's end of the pipe closes or, with `atLeastOne`, until one is in.
void ReadReports(const int fd, const bool atLeastOne, std::string& reports) {
    char buffer[4096];
    while (!atLeastOne || reports.size() < sizeof(int)) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // Zero means that every write end is closed; a read error ends the loop the same way.
        if (got <= 0) return;
        reports.append(buffer, static_cast<std::size_t>(got));
    }
}

int LastReport(const std::string& reports, const int previous) {
    if (reports.size() < sizeof(int)) return previous;
    int step = 0;
    // Takes the last whole number: with 4-byte ints, 10 bytes hold two, and the second starts at
    // offset 4. Without a whole number the caller's previous step stands. The copy avoids reading
    // an int from an unaligned address.
    std::memcpy(&step, reports.data() + (reports.size() / sizeof(int) - 1) * sizeof(int), sizeof(int));
    return step;
}

// After a kill, every key holds the last reported step or the one after it, and a step's keys were
// committed in the order they were written.
void ExpectStepsCommittedInOrder(const KeyValueStore& store, const int reported) {
    const int next = reported + 1;
    const auto oneOf = [&](const int value) { return value == reported || value == next; };

    // The defaults stand for step -1, so before any report, when `reported` is -1, missing keys
    // pass as the last reported step.
    const int asInt = store.GetInt("step int", -1);
    const float asFloat = store.GetFloat("step float", -1.0f);
    const std::string asText = store.GetString("step text", "-1");
    const int inSlot = store.GetInt(SlotKey(next), -1);
    // The slot of the next step holds that step or the one a full turn earlier: for 100 that is 3,
    // for 50 there is none yet and the default -1 is expected.
    const int previousInSlot = next >= kSlots ? next - kSlots : -1;
    ASSERT_TRUE(oneOf(asInt)) << asInt << " after report " << reported;
    ASSERT_TRUE(asFloat == static_cast<float>(reported) || asFloat == static_cast<float>(next)) << asFloat;
    ASSERT_TRUE(asText == std::to_string(reported) || asText == std::to_string(next)) << asText;
    ASSERT_TRUE(inSlot == next || inSlot == previousInSlot) << inSlot;
    const int floatStep = static_cast<int>(asFloat);
    const int textStep = std::stoi(asText);
    const int slotStep = inSlot == next ? next : reported;
    // A key written earlier in a step cannot be behind a later one. After report 10, the values 11
    // 11 10 10 mean a kill after the float; 10 11 10 10 would mean that the int was lost though
    // the float was kept.
    EXPECT_TRUE(asInt >= floatStep && floatStep >= textStep && textStep >= slotStep)
        << asInt << " " << floatStep << " " << textStep << " " << slotStep << " after report " << reported;

    for (int slot = 0; slot < kSlots; ++slot) {
        if (slot == next % kSlots) continue;
        // The latest step up to `reported` that used this slot. With 100 reported, slot 5 gives
        // 100 - 95 = 5. With 3 reported, the remainder -2 is lifted to 95 and gives -92, so the
        // slot must be absent. Adding kSlots is needed because % keeps the sign in C++.
        const int lastStep = reported - ((reported - slot) % kSlots + kSlots) % kSlots;
        EXPECT_EQ(store.GetInt("slot " + std::to_string(slot), -1), lastStep >= 0 ? lastStep : -1) << slot;
    }
}

// scripts/store-kills runs this with COMPLINE_STORE_KILLS=1000.
TEST_F(KeyValueStoreTest, SettingsSurviveAWriterKilledAtRandomMoments) {
    const char* const asked = std::getenv("COMPLINE_STORE_KILLS");
    // Text that is not a number counts as 0 and is raised to 2, so both kinds of kill happen at
    // least once.
    const int kills = asked != nullptr ? std::max(2, std::atoi(asked)) : 200;
    constexpr int kMaxDelayUs = 20000;
    // The fixed seed repeats the same delays in each run, though scheduling still shifts where a
    // kill lands.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, kMaxDelayUs);
    int reported = -1;

    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(pipeEnds[0]);
            // Goes on from the last reported step, so a step cut short is written again in full
            // and the keys still hold only that step or the one before.
            WriteStepsForever(directory_, reported + 1, pipeEnds[1]);
        }
        // The parent must give up its write end, or the final ReadReports would never see the end
        // of the pipe.
        close(pipeEnds[1]);

        // Half of the kills land anywhere, opening included; the others after at least one step.
        std::string reports;
        if (kill % 2 == 1) ReadReports(pipeEnds[0], true, reports);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        // Makes sure the signal ended the writer, and not its own exit or a crash.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended with status " << status;
        // Reports sent before the kill are still in the pipe and must be counted, or `reported`
        // would lag behind the file.
        ReadReports(pipeEnds[0], false, reports);
        close(pipeEnds[0]);
        reported = LastReport(reports, reported);

        // An early kill can come before the file exists. The check runs before the store opens,
        // because opening could move a damaged file aside and hide the damage.
        if (std::filesystem::exists(DatabaseFile())) {
            ASSERT_EQ(IntegrityCheck(DatabaseFile()), "ok");
        }
        const auto store = OpenStore();
        ASSERT_TRUE(store->IsPersistent());
        // The wrapper is needed because a failed ASSERT in the helper returns only from the
        // helper.
        ASSERT_NO_FATAL_FAILURE(ExpectStepsCommittedInOrder(*store, reported));
        ASSERT_THAT(AsideFiles(), IsEmpty());
        ASSERT_THAT(log_.Errors(), IsEmpty());
    }
    // Each odd-numbered kill waits for a new report, so 200 kills give at least 100 steps; fewer
    // would mean that the writers made no progress.
    EXPECT_GE(reported + 1, kills / 2);
    RecordProperty("steps", reported + 1);
}

}  // namespace
}  // namespace compline
