/*
 * Runs one-off SQL on an existing SQLite file and copies it while others use it. A failed
 * constructor leaves db_ null and the reason in error_, so is_open() has to be checked first.
 * run() prepares, binds, steps and finalizes within one call, so no statement outlives it. begin()
 * and the inherited finish() go through run() as well and report failures the same way.
 */
#include "sqlite_connection.h"

#include <filesystem>

namespace glimdrop {

SqliteConnection::SqliteConnection(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error_ = "there is no store at " + path;
        return;
    }
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // SQLite can hand back a handle even when opening fails, and that handle still has to be
        // closed.
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 10000);
    if (!run("PRAGMA journal_mode = WAL", {}, nullptr) || !run("PRAGMA synchronous = FULL", {}, nullptr) ||
        !run("PRAGMA foreign_keys = ON", {}, nullptr)) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

bool SqliteConnection::run(const std::string& sql, const std::vector<SqlValue>& params, SqlRows* rows) {
    if (!db_) return false;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    // $1, $2, ... are named parameters to SQLite: bind each by its name.
    for (size_t i = 0; i < params.size(); ++i) {
        const int index = sqlite3_bind_parameter_index(s, ("$" + std::to_string(i + 1)).c_str());
        // Index 0 means the SQL does not mention this parameter, so its value is skipped.
        if (index == 0) continue;
        if (const auto* n = std::get_if<int64_t>(&params[i])) {
            sqlite3_bind_int64(s, index, *n);
        } else {
            const std::string& text = std::get<std::string>(params[i]);
            sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // Rows nobody asked for are still stepped through, because only SQLITE_DONE counts as
        // success.
        if (!rows) continue;
        std::vector<std::optional<std::string>> row;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            if (text) {
                row.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, c))));
            } else {
                row.emplace_back(std::nullopt);
            }
        }
        rows->push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

bool SqliteConnection::backup(const std::string& file) {
    // The online backup copies page by page and starts again when a writer changes the file
    // meanwhile, so the copy is one consistent state while the server goes on serving.
    sqlite3* target = nullptr;
    if (sqlite3_open_v2(file.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error_ = "cannot write " + file + ": " + (target ? sqlite3_errmsg(target) : "out of memory");
        sqlite3_close(target);
        return false;
    }
    sqlite3_backup* b = sqlite3_backup_init(target, "main", db_, "main");
    int rc = SQLITE_ERROR;
    if (b) {
        do {
            // Copies 256 pages at a time: a store of 1000 pages takes 256, 256, 256 and 232, and
            // the fourth step answers SQLITE_DONE.
            rc = sqlite3_backup_step(b, 256);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(b);
    }
    // If the backup could not start, rc is still SQLITE_ERROR and `target` holds the reason.
    const bool ok = rc == SQLITE_DONE && sqlite3_errcode(target) == SQLITE_OK;
    if (!ok) error_ = "cannot write " + file + ": " + sqlite3_errmsg(target);
    sqlite3_close(target);
    return ok;
}

}  // namespace glimdrop
