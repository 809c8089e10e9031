#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace compline {

struct SqliteCloser {
    void operator()(sqlite3* database) const;
};

// An open database connection; closing it is the deleter's job.
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteCloser>;

// A prepared statement, kept and reused for the life of its connection. Parameters are numbered from 1,
// columns from 0. Text is bound without a copy, so a caller binds, steps and resets within one call.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* database, std::string_view sql);  // empty when it does not compile

    explicit operator bool() const { return statement_ != nullptr; }

    // parameters
    void BindText(int index, std::string_view text);
    void BindInteger(int index, std::int64_t value);
    void BindReal(int index, double value);

    // running
    int Step();    // SQLITE_ROW, SQLITE_DONE or the error code
    void Reset();  // rewinds and clears the parameters; also ends the read snapshot of a query

    // the current row
    int ColumnType(int index) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    std::int64_t ColumnInteger(int index) const;
    double ColumnReal(int index) const;
    std::string ColumnText(int index) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

}  // namespace compline
