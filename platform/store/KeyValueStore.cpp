/*
 * Keeps typed settings in one SQLite table, on disk when it can and in memory otherwise. Open
 * checks the directory, then the file; a damaged file is moved aside and replaced once, and
 * whatever still fails ends in OpenInMemory, so the caller gets a store object in each case. Reads
 * of values go through ReadValue and Holds, which leave the caller's default standing unless a
 * sound row of the asked type is found; writes of values go through WriteValue and RunWrite. Both
 * sides share failureReported_, which silences repeated failures until a write succeeds.
 */
#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace compline {
namespace {

constexpr const char* kFileName = "settings.db";
constexpr int kBusyTimeoutMs = 1000;  // how long a write waits for another instance of the game

// The value column has no declared type, so SQLite stores what is bound without converting it, and
// Holds can compare the stored type with the type column. The shape here must match
// kExpectedColumns, or the next start would take the store for damaged.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
// Name, declared type and primary key position of each column, in the form CheckSchema builds;
// value is followed by two spaces because its type is empty.
constexpr std::string_view kExpectedColumns = "key TEXT 1;type INTEGER 0;value  0;";

// opening a file

enum class OpenOutcome { Opened, Damaged, Unusable };

struct OpenFailure {
    OpenOutcome outcome = OpenOutcome::Unusable;
    std::string reason;
};

// An empty failure means the file opened. Otherwise database is null, so the connection is already
// closed when Open moves the file.
struct OpenResult {
    SqliteDatabase database;
    std::optional<OpenFailure> failure;
};

OpenFailure FailureOf(sqlite3* const database, const int code) {
    // The low byte is the primary code: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11,
    // SQLITE_CORRUPT. Only damage lets Open move the file away; a busy file or a read error counts
    // as Unusable and the file stays.
    const int primary = code & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damaged ? OpenOutcome::Damaged : OpenOutcome::Unusable,
            database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code)};
}

std::optional<OpenFailure> Execute(sqlite3* const database, const char* const sql) {
    const int result = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return FailureOf(database, result);
    return std::nullopt;
}

// Runs a statement that answers with one text, such as a pragma.
std::optional<OpenFailure> QueryText(sqlite3* const database, const std::string_view sql,
                                     std::string& answer) {
    SqliteStatement statement(database, sql);
    if (!statement) return FailureOf(database, sqlite3_errcode(database));
    const int result = statement.Step();
    if (result != SQLITE_ROW) return FailureOf(database, result);
    answer = statement.ColumnText(0);
    return std::nullopt;
}

std::optional<OpenFailure> CheckIntegrity(sqlite3* const database) {
    std::string verdict;
    // sqlite3_open_v2 does not read the file's content, so this is the first step that notices a
    // file that is no database; that comes back as a failure of the statement, not as a verdict.
    if (auto failure = QueryText(database, "PRAGMA quick_check", verdict)) return failure;
    if (verdict != "ok") return OpenFailure{OpenOutcome::Damaged, "quick_check: " + verdict};
    return std::nullopt;
}

std::optional<OpenFailure> ConfigureJournal(sqlite3* const database, const std::filesystem::path& file) {
    std::string mode;
    if (auto failure = QueryText(database, "PRAGMA journal_mode = WAL", mode)) return failure;
    // Some file systems cannot share the log's index; the rollback journal still commits atomically.
    if (mode != "wal") {
        Log::Warning("settings store '", file.string(), "': keeps the journal mode '", mode, "'");
    }
    // With the log, a commit is safe from the death of the process once written; the log reaches the
    // disk at checkpoints, so a write does not wait for a busy disk. Without it, every commit waits.
    return Execute(database, mode == "wal" ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
}

// A new file has no table yet; a table of another shape means the file is not ours any more.
std::optional<OpenFailure> CheckSchema(sqlite3* const database, bool& hasTable) {
    SqliteStatement columns(database, "SELECT name, type, pk FROM pragma_table_info('settings')");
    if (!columns) return FailureOf(database, sqlite3_errcode(database));
    std::string found;
    int result = SQLITE_ROW;
    while ((result = columns.Step()) == SQLITE_ROW) {
        found += columns.ColumnText(0) + ' ' + columns.ColumnText(1) + ' ' + columns.ColumnText(2) + ';';
    }
    // The loop also ends on an error. Without this check a half-read list would look like a
    // foreign table and count as damage.
    if (result != SQLITE_DONE) return FailureOf(database, result);
    hasTable = !found.empty();
    if (hasTable && found != kExpectedColumns) {
        return OpenFailure{OpenOutcome::Damaged, "the settings table has the columns '" + found + "'"};
    }
    return std::nullopt;
}

OpenResult OpenDatabaseFile(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes the handle before the result is checked, because SQLite can hand one back on failure
    // and it still has to be closed.
    SqliteDatabase database(handle);
    if (opened != SQLITE_OK) return {nullptr, FailureOf(handle, opened)};
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    // Nothing is written until the file has passed both checks, so a damaged file is moved aside as it was.
    bool hasTable = false;
    if (auto failure = CheckIntegrity(handle)) return {nullptr, std::move(failure)};
    if (auto failure = CheckSchema(handle, hasTable)) return {nullptr, std::move(failure)};
    if (auto failure = ConfigureJournal(handle, file)) return {nullptr, std::move(failure)};
    // IF NOT EXISTS in the statement covers another instance that makes the table after the check.
    if (!hasTable) {
        if (auto failure = Execute(handle, kCreateTable)) return {nullptr, std::move(failure)};
    }
    return {std::move(database), std::nullopt};
}

// the directory

// Empty when the directory exists (or was just made) and can be written, else what is wrong with it.
std::string ProblemWithDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) return error.message();
    if (!std::filesystem::is_directory(directory, error)) return "not a directory";
    // Creating files in a directory needs both write and search permission, and SQLite puts its
    // log or journal beside the database.
    if (access(directory.c_str(), W_OK | X_OK) != 0) {
        return std::error_code(errno, std::generic_category()).message();
    }
    return {};
}

// moving a damaged file aside

bool IsTaken(const std::filesystem::path& path) {
    std::error_code error;
    // Looks at the link itself, so a dangling link counts as taken. So does a path whose status
    // cannot be read, since its type is then none rather than not_found.
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// `settings.db.damaged-<unix time>`, with a counter after it when that name is taken.
std::optional<std::filesystem::path> FreeAsideName(const std::filesystem::path& file) {
    constexpr int kMaxAttempts = 100;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string base = file.string() + ".damaged-" +
                             std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    // At second 1000 the names tried are settings.db.damaged-1000, then
    // settings.db.damaged-1000-2, and so on up to the ending -100.
    for (int counter = 1; counter <= kMaxAttempts; ++counter) {
        const std::filesystem::path aside = counter == 1 ? base : base + "-" + std::to_string(counter);
        if (!IsTaken(aside)) return aside;
    }
    return std::nullopt;
}

// Moves the file and its write-ahead log or journal aside together, so the aside copy opens as it was.
std::error_code MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::error_code error;
    // The main file goes first: if it cannot move, nothing has changed and the caller gets the
    // error.
    std::filesystem::rename(file, aside, error);
    if (error) return error;
    // SQLite finds the log and the journal by the database's name plus a suffix, so they have to
    // take the new name along; under the old one they would lie beside the fresh database.
    for (const char* const suffix : {"-wal", "-journal"}) {
        std::filesystem::path from = file;
        from += suffix;
        std::filesystem::path to = aside;
        to += suffix;
        if (IsTaken(from) && !IsTaken(to)) std::filesystem::rename(from, to, error);
    }
    std::filesystem::path index = file;
    index += "-shm";
    std::filesystem::remove(index, error);  // only an index of the log, rebuilt on open
    return {};
}

}  // namespace

// opening

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& directory) {
    if (const std::string problem = ProblemWithDirectory(directory); !problem.empty()) {
        Log::Error("settings store: cannot write the directory '", directory.string(), "' (", problem,
                   "); settings are kept in memory for this run");
        return OpenInMemory();
    }
    const std::filesystem::path file = directory / kFileName;
    OpenResult result = OpenDatabaseFile(file);
    if (result.failure && result.failure->outcome == OpenOutcome::Damaged) {
        const std::string reason = result.failure->reason;
        const std::optional<std::filesystem::path> aside = FreeAsideName(file);
        // Having no free name becomes an error code of its own, so both cases take the branch
        // below.
        const std::error_code error =
            aside ? MoveAside(file, *aside) : std::make_error_code(std::errc::file_exists);
        if (error) {
            Log::Error("settings store: '", file.string(), "' is damaged (", reason,
                       ") and cannot be moved aside to '", aside.value_or("").string(), "' (",
                       error.message(), "); settings are kept in memory for this run");
            return OpenInMemory();
        }
        Log::Error("settings store: '", file.string(), "' is damaged (", reason, "); moved it aside to '",
                   aside->string(), "' and starting from default settings");
        // Tried once more and no further: a second failure of either kind falls through to memory.
        result = OpenDatabaseFile(file);
    }
    if (result.failure) {
        Log::Error("settings store: cannot open '", file.string(), "' (", result.failure->reason,
                   "); settings are kept in memory for this run");
        return OpenInMemory();
    }
    return std::make_unique<KeyValueStore>(PrivateTag{}, std::move(result.database), file);
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteDatabase database(handle);
    // Covers a failed open and a failed table alike. Where there is a handle, FailureOf takes its
    // text from the connection, so it has to run before reset closes it.
    if (opened != SQLITE_OK || Execute(handle, kCreateTable)) {
        Log::Error("settings store: cannot make a store in memory (", FailureOf(handle, opened).reason,
                   "); settings are not kept");
        database.reset();
    }
    // The empty path is what marks a store in memory for IsPersistent.
    return std::make_unique<KeyValueStore>(PrivateTag{}, std::move(database), std::filesystem::path{});
}

// Members are set up in the order of their declaration, so database_ has to be declared ahead of
// the statements, which are prepared on database_.get().
KeyValueStore::KeyValueStore(PrivateTag, SqliteDatabase database, std::filesystem::path path)
    : database_(std::move(database)),
      path_(std::move(path)),
      hasKey_(database_.get(), "SELECT 1 FROM settings WHERE key = ?1"),
      selectValue_(database_.get(), "SELECT type, value FROM settings WHERE key = ?1"),
      upsertValue_(database_.get(),
                   "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"),
      deleteKey_(database_.get(), "DELETE FROM settings WHERE key = ?1"),
      deleteAll_(database_.get(), "DELETE FROM settings") {
    if (database_ && !(hasKey_ && selectValue_ && upsertValue_ && deleteKey_ && deleteAll_)) {
        ReportFailure("prepare its statements", {});
    }
}

// reading

template <typename ReadColumn>
void KeyValueStore::ReadValue(const std::string_view key, const ValueType type,
                              const ReadColumn& read) const {
    if (!selectValue_) return;
    selectValue_.BindText(1, key);
    const int result = selectValue_.Step();
    // The callback runs before Reset, while the row's columns are still valid. No row means the
    // key is missing, which is not a failure.
    if (result == SQLITE_ROW) {
        if (Holds(selectValue_, key, type)) read(selectValue_);
    } else if (result != SQLITE_DONE) {
        ReportFailure("read", key);
    }
    // Ends the read, which would otherwise stay open on the database, and readies the statement
    // for the next key.
    selectValue_.Reset();
}

// Whether the row (type, value) holds a value of `type` as the game wrote it. A key written with
// another type gives the default quietly; a value that no write of the game makes (another program
// or damage put it there) is refused once per key with a message.
bool KeyValueStore::Holds(const SqliteStatement& row, const std::string_view key,
                          const ValueType type) const {
    const std::int64_t written = row.ColumnInteger(0);
    const int stored = row.ColumnType(1);
    bool sound = false;
    switch (static_cast<ValueType>(written)) {
        case ValueType::Integer:
            // The range check lets GetInt narrow to int without loss; a stored 3000000000 is
            // refused.
            sound = stored == SQLITE_INTEGER && row.ColumnInteger(1) >= std::numeric_limits<int>::min() &&
                    row.ColumnInteger(1) <= std::numeric_limits<int>::max();
            break;
        case ValueType::Float: {
            // What SetFloat writes: any float, infinities included, widened to a double.
            const double real = row.ColumnReal(1);
            // A stored 1e300 is refused, being finite yet beyond float, so the cast in GetFloat
            // stays in range.
            sound = (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER) &&
                    (std::isinf(real) || std::abs(real) <= std::numeric_limits<float>::max());
            break;
        }
        case ValueType::Text:
            sound = stored == SQLITE_TEXT;
            break;
    }
    if (!sound) {
        if (reportedValues_.insert(std::string(key)).second) {
            Log::Error("settings store '", IsPersistent() ? path_.string() : std::string("in memory"),
                       "': the value of '", key, "' is not what the key holds; using the default");
        }
        return false;
    }
    // A sound value of another type gets this far: GetInt on a key last written by SetFloat ends
    // in false without a message.
    return written == static_cast<std::int64_t>(type);
}

bool KeyValueStore::HasKey(const std::string_view key) const {
    if (!hasKey_) return false;
    hasKey_.BindText(1, key);
    const int result = hasKey_.Step();
    if (result != SQLITE_ROW && result != SQLITE_DONE) ReportFailure("read", key);
    hasKey_.Reset();
    // A row of any type counts, so a key can exist here while GetInt still gives its default.
    return result == SQLITE_ROW;
}

int KeyValueStore::GetInt(const std::string_view key, const int defaultValue) const {
    // Stays the answer unless ReadValue calls the lambda, which covers a missing key, another
    // type, a refused value and a failed read alike.
    int value = defaultValue;
    ReadValue(key, ValueType::Integer,
              [&value](const SqliteStatement& row) { value = static_cast<int>(row.ColumnInteger(1)); });
    return value;
}

float KeyValueStore::GetFloat(const std::string_view key, const float defaultValue) const {
    float value = defaultValue;
    ReadValue(key, ValueType::Float,
              [&value](const SqliteStatement& row) { value = static_cast<float>(row.ColumnReal(1)); });
    return value;
}

std::string KeyValueStore::GetString(const std::string_view key, const std::string_view defaultValue) const {
    std::string value(defaultValue);
    ReadValue(key, ValueType::Text, [&value](const SqliteStatement& row) { value = row.ColumnText(1); });
    return value;
}

// writing

template <typename BindValue>
bool KeyValueStore::WriteValue(const std::string_view key, const ValueType type, const BindValue& bind) {
    if (!upsertValue_) return false;
    upsertValue_.BindText(1, key);
    // The upsert replaces the type along with the value, so SetString on an integer key turns it
    // into text, and GetInt then gives the default.
    upsertValue_.BindInteger(2, static_cast<int>(type));
    bind(upsertValue_);
    return RunWrite(upsertValue_, "write", key);
}

bool KeyValueStore::RunWrite(SqliteStatement& statement, const std::string_view verb,
                             const std::string_view key) {
    const int result = statement.Step();
    if (result == SQLITE_DONE) {
        // Lets the next failure be logged again. Deleting a key that does not exist gets here too,
        // since the statement still ends in SQLITE_DONE.
        failureReported_ = false;
    } else {
        ReportFailure(verb, key);
    }
    statement.Reset();
    return result == SQLITE_DONE;
}

bool KeyValueStore::SetInt(const std::string_view key, const int value) {
    return WriteValue(key, ValueType::Integer, [value](SqliteStatement& row) { row.BindInteger(3, value); });
}

bool KeyValueStore::SetFloat(const std::string_view key, const float value) {
    // SQLite turns a NaN into NULL, which would read back as another value.
    if (std::isnan(value)) {
        Log::Error("settings store: refused to write NaN to '", key, "'");
        return false;
    }
    // A float widens to a double exactly, so the value reads back bit for bit.
    return WriteValue(key, ValueType::Float, [value](SqliteStatement& row) { row.BindReal(3, value); });
}

bool KeyValueStore::SetString(const std::string_view key, const std::string_view value) {
    return WriteValue(key, ValueType::Text, [value](SqliteStatement& row) { row.BindText(3, value); });
}

int KeyValueStore::AddToInt(const std::string_view key, const int delta, const int defaultValue) {
    const auto fallback = [&] {
        // Added in 64 bits, so 2147483647 + 1 gives 2147483648 and is clamped to 2147483647 rather
        // than overflowing. This result counts from the default and is not stored.
        const std::int64_t sum = static_cast<std::int64_t>(defaultValue) + delta;
        return static_cast<int>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    // IMMEDIATE takes the write lock before the read, so no other copy writes in between.
    if (!upsertValue_ || !RunSql("BEGIN IMMEDIATE", "add to", key)) return fallback();
    const std::int64_t sum = static_cast<std::int64_t>(GetInt(key, defaultValue)) + delta;
    const int value = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    SetInt(key, value);
    // SetInt clears failureReported_ when its write succeeds and sets it when the write fails, so
    // here the flag tells how that write went, even if an earlier failure had set it.
    if (failureReported_ || !RunSql("COMMIT", "add to", key)) {
        // Keeps a failed attempt from leaving its transaction open for later writes. The flag is
        // set by now, so a failure of the rollback itself is not logged.
        RunSql("ROLLBACK", "add to", key);
        return fallback();
    }
    return value;
}

bool KeyValueStore::RunSql(const char* const sql, const std::string_view verb, const std::string_view key) {
    if (sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    ReportFailure(verb, key);
    return false;
}

void KeyValueStore::DeleteKey(const std::string_view key) {
    if (!deleteKey_) return;
    deleteKey_.BindText(1, key);
    RunWrite(deleteKey_, "delete", key);
}

void KeyValueStore::DeleteAll() {
    if (!deleteAll_) return;
    // The empty key makes ReportFailure print the verb alone, so the verb carries the whole
    // phrase.
    RunWrite(deleteAll_, "delete every key", {});
}

// failures

void KeyValueStore::ReportFailure(const std::string_view verb, const std::string_view key) const {
    if (failureReported_) return;
    failureReported_ = true;
    const std::string where = IsPersistent() ? path_.string() : std::string("in memory");
    const std::string what = key.empty() ? std::string(verb) : Log::Concat(verb, " '", key, "'");
    // sqlite3_errmsg describes the latest call on the connection, so a failure has to be reported
    // before the connection is used again.
    Log::Error("settings store '", where, "': cannot ", what, ": ", sqlite3_errmsg(database_.get()),
               " (further failures are not logged until a write succeeds)");
}

// where it lives

bool KeyValueStore::IsPersistent() const {
    return !path_.empty();
}

const std::filesystem::path& KeyValueStore::Path() const {
    return path_;
}

}  // namespace compline
