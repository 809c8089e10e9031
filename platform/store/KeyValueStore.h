#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/store/SqliteStatement.h"

namespace compline {

// The player's settings: a typed key-value store (integer, float, text) in one SQLite database file.
// Each key holds one value of one type: reading it as another type gives the default, writing it as
// another type replaces it. A stored value that is not what its key says it holds (a blob, text
// under an integer, an integer too large for one) is ignored with one message and reads as the
// default. Every write is its own transaction, committed before the call returns. The database keeps
// a write-ahead log synced at checkpoints, not at every commit: the death of the process never
// loses or corrupts a setting, a power cut may lose the last writes but never corrupts the file, and
// a write does not wait for the disk. Several copies of the game may share one file. Use it from one
// thread.
class KeyValueStore {
    struct PrivateTag {
        explicit PrivateTag() = default;
    };

public:
    // Opens or creates `<directory>/settings.db`. Never fails: when the directory cannot be written the
    // store lives in memory for this run, and a damaged file is moved aside so the game starts from
    // defaults. Both are logged with the paths involved.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& directory);
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    KeyValueStore(PrivateTag, SqliteDatabase database, std::filesystem::path path);  // for Open* only
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // reading: an absent key, or a key of another type, gives the default
    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // writing: a write that fails is logged and the game goes on; true once it is committed
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);  // NaN cannot be stored: it is refused and logged
    bool SetString(std::string_view key, std::string_view value);
    // Adds to an integer (the default when absent or unreadable) in one transaction, so that copies of
    // the game counting on one file lose no update; the new value, or the default plus `delta` when
    // the write failed.
    int AddToInt(std::string_view key, int delta, int defaultValue = 0);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // where it lives
    bool IsPersistent() const;                  // false when it fell back to memory
    const std::filesystem::path& Path() const;  // the database file (empty in memory)

private:
    enum class ValueType : int { Integer = 1, Float = 2, Text = 3 };  // the `type` column

    template <typename ReadColumn>
    void ReadValue(std::string_view key, ValueType type, const ReadColumn& read) const;
    bool Holds(const SqliteStatement& row, std::string_view key, ValueType type) const;
    bool RunSql(const char* sql, std::string_view verb, std::string_view key);
    template <typename BindValue>
    bool WriteValue(std::string_view key, ValueType type, const BindValue& bind);
    bool RunWrite(SqliteStatement& statement, std::string_view verb, std::string_view key);
    void ReportFailure(std::string_view verb, std::string_view key) const;

    // the database
    SqliteDatabase database_;
    std::filesystem::path path_;  // empty in memory

    // prepared once, reused by every call; queries are mutable because stepping changes them
    mutable SqliteStatement hasKey_;
    mutable SqliteStatement selectValue_;  // the type column and the value
    SqliteStatement upsertValue_;
    SqliteStatement deleteKey_;
    SqliteStatement deleteAll_;

    // failures
    mutable bool failureReported_ = false;  // one message per spell of failures, cleared by a good write
    mutable std::set<std::string, std::less<>> reportedValues_;  // keys whose stored value was refused
};

}  // namespace compline
