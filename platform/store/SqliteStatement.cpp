/*
 * Wraps SQLite's C calls so that owning pointers release connections and prepared statements. A
 * caller binds parameters, steps, reads columns while Step gives SQLITE_ROW, and resets before
 * binding again. A failed prepare leaves the statement empty, to be tested before use.
 */
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

namespace compline {

void SqliteCloser::operator()(sqlite3* const database) const {
    // The v2 close is deferred while statements remain open, so they may be finalized after it.
    sqlite3_close_v2(database);
}

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* const statement) const {
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3* const database, const std::string_view sql) {
    if (database == nullptr) return;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) == SQLITE_OK) {
        statement_.reset(statement);
    } else {
        sqlite3_finalize(statement);
    }
}

void SqliteStatement::BindText(const int index, const std::string_view text) {
    // A null pointer would bind SQL NULL, and an empty view may carry one.
    const char* const bytes = text.empty() ? "" : text.data();
    // SQLITE_STATIC keeps only the pointer, so the text must live unchanged until Reset.
    sqlite3_bind_text64(statement_.get(), index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::BindInteger(const int index, const std::int64_t value) {
    sqlite3_bind_int64(statement_.get(), index, value);
}

void SqliteStatement::BindReal(const int index, const double value) {
    sqlite3_bind_double(statement_.get(), index, value);
}

int SqliteStatement::Step() {
    return sqlite3_step(statement_.get());
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_.get());
    // sqlite3_reset keeps the bindings; without this the statement would still point at the
    // caller's text.
    sqlite3_clear_bindings(statement_.get());
}

int SqliteStatement::ColumnType(const int index) const {
    // Ask before ColumnText, whose conversion of a number leaves the type undefined.
    return sqlite3_column_type(statement_.get(), index);
}

std::int64_t SqliteStatement::ColumnInteger(const int index) const {
    return sqlite3_column_int64(statement_.get(), index);
}

double SqliteStatement::ColumnReal(const int index) const {
    return sqlite3_column_double(statement_.get(), index);
}

std::string SqliteStatement::ColumnText(const int index) const {
    const unsigned char* const text = sqlite3_column_text(statement_.get(), index);
    // Asked after the text, since conversion to UTF-8 can change the size; counting bytes also
    // keeps embedded zeros.
    const int size = sqlite3_column_bytes(statement_.get(), index);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

}  // namespace compline
