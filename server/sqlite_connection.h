#pragma once

#include <sqlite3.h>

#include <string>

#include "sql_connection.h"

namespace glimdrop {

// A SqlConnection to one SQLite file, set up as the server sets up its own (WAL, every commit
// on disk, foreign keys), waiting up to ten seconds for the file's write lock.
class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool is_open() const { return db_ != nullptr; }

    bool run(const std::string& sql, const std::vector<SqlValue>& params, SqlRows* rows) override;
    bool begin() override { return run("BEGIN IMMEDIATE", {}, nullptr); }
    bool backup(const std::string& file) override;
    bool postgres() const override { return false; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace glimdrop
