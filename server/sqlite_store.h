#pragma once

#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sqlite_group_commit.h"
#include "store.h"

namespace glimdrop {

// The embedded store: one SQLite file in WAL mode with synchronous=FULL, so a commit is on disk
// before it returns. Several connections to one file serve several threads; writers take the
// file's write lock up front (BEGIN IMMEDIATE) and wait their turn.
class SqliteStore : public Store {
public:
    // Opens (or creates) the file. Check `is_open()`; `open_error()` says why not.
    // `writes` is shared by the connections of one process: their writes take turns there, in
    // batches, instead of polling for the file's lock.
    SqliteStore(const std::string& path, std::shared_ptr<SqliteGroupCommit> writes);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool is_open() const { return db_ != nullptr; }
    const std::string& open_error() const { return open_error_; }

    bool prepare_schema(std::string& error) override;
    SubmitOutcome submit_score(const ScoreRecord& record) override;
    StoreStatus claim_name(const std::string& player_key, const std::string& name,
                           const std::string& name_key) override;
    std::optional<std::vector<BoardEntry>> board(Board board, int64_t day, int64_t limit) override;
    std::optional<ReplayEntry> replay_log(Board board, int64_t day, int64_t rank) override;
    bool healthy() override;
    bool writable() override;
    std::string last_error() override { return last_error_; }
    int64_t schema_version() override;

private:
    bool exec(const char* sql);
    sqlite3_stmt* prepared(int which);
    bool prepare_statements();
    bool rekey();  // the names under today's rules, inside the schema's transaction
    // One score inside the open transaction; false when the store failed it.
    bool write_score(const ScoreRecord& record, SubmitOutcome& outcome);
    void write_batch(const std::vector<SqliteGroupCommit::Pending*>& batch);
    StoreStatus upsert_player(const std::string& player_key, const std::string& name, const std::string& name_key,
                              bool* renamed);

    std::shared_ptr<SqliteGroupCommit> writes_;
    sqlite3* db_ = nullptr;
    std::string open_error_;
    std::string last_error_;
    std::vector<sqlite3_stmt*> statements_;
};

}  // namespace glimdrop
