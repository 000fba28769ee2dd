#pragma once

#include <chrono>
#include <string>

#include "pg_connection.h"
#include "store.h"

namespace glimdrop {

// The shared store for several server processes: one libpq connection, every query a prepared
// statement, commits synchronous (durable on the database's disk when COMMIT returns).
// A score is one call of a function the server puts in place (one round trip, one transaction);
// best-per-player is one INSERT .. ON CONFLICT DO UPDATE in it, atomic across connections.
class PostgresStore : public Store {
public:
    // `conninfo` is a libpq URI or key=value string; `limit` bounds every statement and the
    // connecting. Check `is_open()`.
    explicit PostgresStore(const std::string& conninfo, std::chrono::milliseconds limit = std::chrono::seconds(5));
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    bool is_open() const;
    std::string open_error() const;

    bool prepare_schema(std::string& error) override;
    SubmitOutcome submit_score(const ScoreRecord& record) override;
    StoreStatus claim_name(const std::string& player_key, const std::string& name,
                           const std::string& name_key) override;
    std::optional<std::vector<BoardEntry>> board(Board board, int64_t day, int64_t limit) override;
    std::optional<ReplayEntry> replay_log(Board board, int64_t day, int64_t rank) override;
    bool healthy() override;
    bool writable() override;
    std::string last_error() override;
    std::optional<bool> take_write_token(const std::string& client, int64_t per_minute) override;
    int64_t schema_version() override;

private:
    bool command(const char* sql);
    bool ensure_connected();
    bool retry_after_failure() const;
    SubmitOutcome submit_once(const ScoreRecord& record);
    StoreStatus claim_once(const std::string& player_key, const std::string& name, const std::string& name_key);
    std::optional<std::vector<BoardEntry>> board_once(Board board, int64_t day, int64_t limit);
    bool prepare_statements();
    bool rekey();  // the names under today's rules, inside the schema's transaction

    PgConnection conn_;
    bool prepared_ = false;
    std::chrono::steady_clock::time_point last_sweep_{};
};

}  // namespace glimdrop
