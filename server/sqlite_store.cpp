/*
 * Keeps players, scores and run logs in one SQLite file through statements prepared once. The
 * constructor opens the file, then prepare_schema() must succeed before anything else works,
 * because it upgrades the tables and prepares the statements. Writes pass through the shared
 * SqliteGroupCommit: a score goes from submit_score() to write_batch(), which may run on another
 * caller's connection, and then to write_score() inside a savepoint. Reads use this object's own
 * connection directly and take no turn.
 */
#include "sqlite_store.h"

#include "name_rekey.h"
#include "schema.h"

namespace glimdrop {

namespace {

// The order must match QUERY_TEXT, since prepare_statements() stores the statements in it and
// prepared() looks them up by these values. query_count stays last, as it sizes the table.
enum Query { claim, keep_or_stand_in, upsert_score, read_board, read_version, ping, read_name, read_replay, query_count };

const char* const QUERY_TEXT[query_count] = {
    // claim: the player's row takes the name; a name_key held by someone else fails the UNIQUE.
    ("INSERT INTO players (player_key, name, name_key) VALUES (?1, ?2, ?3)"
     " ON CONFLICT (player_key) DO UPDATE SET name = excluded.name, name_key = excluded.name_key"
     " WHERE players.name IS NOT excluded.name OR players.name_key IS NOT excluded.name_key RETURNING 1"),
    // keep_or_stand_in: a player seen for the first time under a taken name gets the stand-in,
    // with as many more digits of their key as make it one that no other player shows.
    ("WITH RECURSIVE more(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM more WHERE n < 9)"
     " INSERT INTO players (player_key, name, name_key)"
     " SELECT ?1, ?2 || substr(?1, 5, n), char(1) || lower(?2 || substr(?1, 5, n)) FROM more"
     " WHERE NOT EXISTS (SELECT 1 FROM players WHERE name_key = char(1) || lower(?2 || substr(?1, 5, more.n)))"
     " ORDER BY n LIMIT 1 ON CONFLICT (player_key) DO NOTHING"),
    // upsert_score: one row per player, board and day, replaced only by a higher score.
    // The run log goes with its score: replaced with it, or dropped when the better one has none.
    ("INSERT INTO scores (board, day, player_key, score, words, duration, featured_found, verified, replay_log)"
     " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
     " ON CONFLICT (board, day, player_key) DO UPDATE SET score = excluded.score, words = excluded.words,"
     " duration = excluded.duration, featured_found = excluded.featured_found, verified = excluded.verified,"
     " replay_log = excluded.replay_log"
     " WHERE excluded.score > scores.score RETURNING 1"),
    // read_board: whether a place has a log from the log's length, which SQLite reads from the
    // row's header, where a test for NULL would load all of the log.
    ("SELECT p.name, s.score, s.verified, coalesce(length(s.replay_log), 0) > 0 FROM scores s"
     " JOIN players p ON p.player_key = s.player_key"
     " WHERE s.board = ?1 AND s.day = ?2 ORDER BY s.score DESC, s.player_key LIMIT ?3"),
    "SELECT version FROM schema_version",
    "SELECT 1",
    "SELECT name FROM players WHERE player_key = ?1",
    // read_replay: the place's log, counted in the board's own order.
    ("SELECT p.name, s.score, s.replay_log FROM scores s JOIN players p ON p.player_key = s.player_key"
     " WHERE s.board = ?1 AND s.day = ?2 ORDER BY s.score DESC, s.player_key LIMIT 1 OFFSET ?3"),
};

// Resets the statement and its bindings when the scope ends, so it is ready for the next use.
struct Reset {
    sqlite3_stmt* statement;
    ~Reset() {
        // A statement that was stepped but not reset can hold its read snapshot open, so the reset
        // also ends the read.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// SQLITE_TRANSIENT makes SQLite copy the text, so callers may pass a temporary that is gone before
// the statement is stepped.
void bind_text(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path, std::shared_ptr<SqliteGroupCommit> writes)
    : writes_(std::move(writes)) {
    // With NOMUTEX SQLite does not lock the connection itself, so two threads must not use it at
    // once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        open_error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 10000);
    if (!exec("PRAGMA journal_mode = WAL") || !exec("PRAGMA synchronous = FULL") || !exec("PRAGMA foreign_keys = ON")) {
        // The message is copied before the close, after which the handle can no longer be asked.
        open_error_ = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

SqliteStore::~SqliteStore() {
    // The statements go first: sqlite3_close() refuses to close a connection that still has some.
    for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
    sqlite3_close(db_);
}

bool SqliteStore::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Brings the tables to the latest version in one transaction, so a step that fails leaves the
// store at the version it had. The statements are prepared after the commit, as they cannot
// compile before their tables exist.
bool SqliteStore::prepare_schema(std::string& error) {
    if (!db_) {
        error = open_error_;
        return false;
    }
    // The write lock is taken before the version is read. Of two processes starting together, the
    // second waits and then finds the version the first one left.
    if (!exec("BEGIN IMMEDIATE")) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    bool ok = exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    int64_t version = 0;
    // Tells an empty version table from a stored 0: both run the steps from the start, but only
    // the empty one needs its row inserted for the later UPDATE to hit.
    bool have_row = false;
    sqlite3_stmt* s = nullptr;
    if (ok && sqlite3_prepare_v2(db_, "SELECT version FROM schema_version", -1, &s, nullptr) == SQLITE_OK) {
        if (sqlite3_step(s) == SQLITE_ROW) {
            have_row = true;
            version = sqlite3_column_int64(s, 0);
        }
    } else {
        ok = false;
    }
    sqlite3_finalize(s);
    // A store from a newer server is left untouched, since this code cannot know its tables.
    if (ok && version > latest_schema_version()) {
        error = newer_schema_error(version);
        exec("ROLLBACK");
        return false;
    }
    if (ok && !have_row) ok = exec("INSERT INTO schema_version (version) VALUES (0)");
    for (const SchemaStep& step : schema_steps(false)) {
        // With version 2 stored, steps 1 and 2 are skipped and step 3 runs. After a failure the
        // remaining steps are passed over as well.
        if (!ok || step.version <= version) continue;
        for (const std::string& statement : step.statements) ok = ok && exec(statement.c_str());
        if (step.rekey_names) ok = ok && rekey();
        sqlite3_stmt* set = nullptr;
        ok = ok && sqlite3_prepare_v2(db_, "UPDATE schema_version SET version = ?1", -1, &set, nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3_bind_int64(set, 1, step.version);
            ok = sqlite3_step(set) == SQLITE_DONE;
        }
        sqlite3_finalize(set);
    }
    if (!ok) {
        // Read before the ROLLBACK, which would replace the message with its own result.
        error = sqlite3_errmsg(db_);
        exec("ROLLBACK");
        return false;
    }
    if (!exec("COMMIT")) {
        error = sqlite3_errmsg(db_);
        exec("ROLLBACK");
        return false;
    }
    if (!prepare_statements()) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SqliteStore::rekey() {
    std::vector<NameRow> rows;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT player_key, name FROM players WHERE substr(name_key, 1, 1) <> char(1)"
                           " ORDER BY player_key",
                           -1, &s, nullptr) != SQLITE_OK) {
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(s, 1))});
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE || !exec("UPDATE players SET name_key = NULL WHERE substr(name_key, 1, 1) <> char(1)")) {
        return false;
    }
    if (sqlite3_prepare_v2(db_, "UPDATE players SET name = ?2, name_key = ?3 WHERE player_key = ?1", -1, &s, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    bool ok = true;
    for (const NameChange& change : rekey_names(rows)) {
        bind_text(s, 1, change.player_key);
        bind_text(s, 2, change.name);
        bind_text(s, 3, change.name_key);
        ok = ok && sqlite3_step(s) == SQLITE_DONE;
        // Makes the statement ready for the next change; the three bindings are simply
        // overwritten.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    return ok;
}

// Stops at the first statement that does not compile, so statements_ is then shorter and
// prepared() answers null for the rest.
bool SqliteStore::prepare_statements() {
    for (int i = 0; i < query_count; ++i) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db_, QUERY_TEXT[i], -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            return false;
        }
        statements_.push_back(s);
    }
    return true;
}

// Null until prepare_schema() has prepared that statement, which callers turn into a failure
// instead of stepping a null statement.
sqlite3_stmt* SqliteStore::prepared(int which) {
    return static_cast<size_t>(which) < statements_.size() ? statements_[which] : nullptr;
}

// Claims the name and tells the cases apart by what the statement returns. A row means the player
// is new or their name or key changed, and sets `renamed`; no row means they had exactly this name
// already, which is also ok.
StoreStatus SqliteStore::upsert_player(const std::string& player_key, const std::string& name,
                                       const std::string& name_key, bool* renamed) {
    sqlite3_stmt* s = prepared(claim);
    if (!s) return StoreStatus::failed;
    Reset reset{s};
    bind_text(s, 1, player_key);
    bind_text(s, 2, name);
    bind_text(s, 3, name_key);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        if (renamed) *renamed = true;
        rc = sqlite3_step(s);
    }
    if (rc == SQLITE_DONE) return StoreStatus::ok;
    // The low byte is the primary code: a UNIQUE failure, 2067, masks to 19, which is
    // SQLITE_CONSTRAINT.
    if ((sqlite3_extended_errcode(db_) & 0xff) == SQLITE_CONSTRAINT) return StoreStatus::name_taken;
    last_error_ = sqlite3_errmsg(db_);
    return StoreStatus::failed;
}

// Settles the name first, then the score, and fills `outcome` as it goes. The caller has to undo
// both the rows and the outcome when this returns false.
bool SqliteStore::write_score(const ScoreRecord& r, SubmitOutcome& outcome) {
    // Starts as taken, so a record with an empty name_key skips the claim and takes the same path
    // as a name someone else holds.
    StoreStatus name = StoreStatus::name_taken;
    if (!r.name_key.empty()) name = upsert_player(r.player_key, r.name, r.name_key, &outcome.renamed);
    if (name == StoreStatus::failed) return false;
    if (name == StoreStatus::name_taken) {
        sqlite3_stmt* s = prepared(keep_or_stand_in);
        Reset reset{s};
        bind_text(s, 1, r.player_key);
        bind_text(s, 2, r.stand_in);
        // SQLITE_DONE comes whether a row was inserted or the player had one already, so the name
        // in force is read back next.
        if (sqlite3_step(s) != SQLITE_DONE) return false;
        sqlite3_stmt* n = prepared(read_name);
        Reset reset_name{n};
        bind_text(n, 1, r.player_key);
        if (sqlite3_step(n) != SQLITE_ROW) return false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(n, 0));
        outcome.name.assign(text ? text : "", sqlite3_column_bytes(n, 0));
    } else {
        outcome.name = r.name;
    }
    sqlite3_stmt* s = prepared(upsert_score);
    Reset reset{s};
    bind_text(s, 1, std::string(board::name(r.board)));
    sqlite3_bind_int64(s, 2, r.day);
    bind_text(s, 3, r.player_key);
    sqlite3_bind_int64(s, 4, r.score);
    sqlite3_bind_int64(s, 5, r.words);
    sqlite3_bind_int64(s, 6, r.duration);
    sqlite3_bind_int(s, 7, r.featured_found ? 1 : 0);
    sqlite3_bind_int(s, 8, r.verified ? 1 : 0);
    if (r.replay_log.empty()) {
        sqlite3_bind_null(s, 9);
    } else {
        // SQLITE_STATIC saves copying the log: the record outlives the step, and `reset` drops the
        // binding on return.
        sqlite3_bind_blob64(s, 9, r.replay_log.data(), r.replay_log.size(), SQLITE_STATIC);
    }
    int rc = sqlite3_step(s);
    // A row comes back only for a first or a higher score. With 500 stored, another 500 returns
    // none: `accepted` stays false, yet the write succeeded.
    if (rc == SQLITE_ROW) {
        outcome.accepted = true;
        rc = sqlite3_step(s);
    }
    return rc == SQLITE_DONE;
}

// Writes the whole batch through this connection. Results collect in a local vector and reach the
// waiting callers only after the commit, so a failed commit cannot leave one of them marked ok.
void SqliteStore::write_batch(const std::vector<SqliteGroupCommit::Pending*>& batch) {
    // Every outcome stays failed, with the reason.
    const auto fail_all = [&](const std::string& why) {
        for (SqliteGroupCommit::Pending* p : batch) p->outcome.error = why;
    };
    if (!prepared(upsert_score) || !exec("BEGIN IMMEDIATE")) return fail_all(sqlite3_errmsg(db_));
    // Each score in a savepoint of its own: one that fails leaves the others whole.
    std::vector<SubmitOutcome> outcomes(batch.size());
    for (size_t i = 0; i < batch.size(); ++i) {
        if (!exec("SAVEPOINT score")) continue;
        if (write_score(*batch[i]->record, outcomes[i])) {
            outcomes[i].status = StoreStatus::ok;
        } else {
            // The rollback also undoes a name claimed just before the score failed, so the
            // half-filled outcome is thrown away with it.
            outcomes[i] = SubmitOutcome{};
            outcomes[i].error = sqlite3_errmsg(db_);
            exec("ROLLBACK TO score");
        }
        // Needed after a rollback too: ROLLBACK TO undoes the changes but leaves the savepoint
        // open.
        exec("RELEASE score");
    }
    // Acknowledged only once the commit, and with it every score of the batch, is on disk.
    if (!exec("COMMIT")) {
        const std::string why = sqlite3_errmsg(db_);
        exec("ROLLBACK");
        return fail_all(why);
    }
    for (size_t i = 0; i < batch.size(); ++i) batch[i]->outcome = outcomes[i];
}

// The lambda runs only if this caller gets to write the batch, and then it writes other callers'
// scores too. Otherwise this score goes through another caller's connection.
SubmitOutcome SqliteStore::submit_score(const ScoreRecord& r) {
    return writes_->submit(r, [this](const std::vector<SqliteGroupCommit::Pending*>& batch) { write_batch(batch); });
}

StoreStatus SqliteStore::claim_name(const std::string& player_key, const std::string& name,
                                    const std::string& name_key) {
    // One statement is its own transaction, durable when it returns.
    StoreStatus status = StoreStatus::failed;
    writes_->alone([&] { status = upsert_player(player_key, name, name_key, nullptr); });
    return status;
}

// A day without scores gives an empty list; nullopt is kept for a failure, which also discards
// rows already read.
std::optional<std::vector<BoardEntry>> SqliteStore::board(Board board, int64_t day, int64_t limit) {
    sqlite3_stmt* s = prepared(read_board);
    if (!s) return std::nullopt;
    Reset reset{s};
    bind_text(s, 1, std::string(board::name(board)));
    sqlite3_bind_int64(s, 2, day);
    sqlite3_bind_int64(s, 3, limit);
    std::vector<BoardEntry> entries;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        entries.push_back({text ? std::string(text, sqlite3_column_bytes(s, 0)) : std::string(),
                           sqlite3_column_int64(s, 1), sqlite3_column_int(s, 2) != 0, sqlite3_column_int(s, 3) != 0});
    }
    if (rc != SQLITE_DONE) return std::nullopt;
    return entries;
}

std::optional<ReplayEntry> SqliteStore::replay_log(Board board, int64_t day, int64_t rank) {
    sqlite3_stmt* s = prepared(read_replay);
    if (!s) return std::nullopt;
    Reset reset{s};
    bind_text(s, 1, std::string(board::name(board)));
    sqlite3_bind_int64(s, 2, day);
    // Ranks count from 1 and OFFSET from 0, so rank 3 skips two rows.
    sqlite3_bind_int64(s, 3, rank - 1);
    ReplayEntry entry;
    const int rc = sqlite3_step(s);
    // No row means that nobody holds the place, which is an empty entry and not a failure.
    if (rc == SQLITE_DONE) return entry;
    if (rc != SQLITE_ROW) return std::nullopt;
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (name) entry.name.assign(name, sqlite3_column_bytes(s, 0));
    entry.score = sqlite3_column_int64(s, 1);
    if (const void* log = sqlite3_column_blob(s, 2)) {
        entry.log.assign(static_cast<const char*>(log), sqlite3_column_bytes(s, 2));
    }
    return entry;
}

bool SqliteStore::healthy() {
    sqlite3_stmt* s = prepared(ping);
    if (!s) return false;
    Reset reset{s};
    return sqlite3_step(s) == SQLITE_ROW;
}

// Takes its turn like other writes. A version of 3 becomes -3 and then 3 again within one
// transaction, so no other connection sees the negative one.
bool SqliteStore::writable() {
    bool ok = false;
    writes_->alone([&] {
        // SQLite leaves a row alone that an update does not change: change it and back.
        ok = exec("BEGIN IMMEDIATE") && exec("UPDATE schema_version SET version = -version") &&
             exec("UPDATE schema_version SET version = -version") && exec("COMMIT");
        if (!ok) {
            last_error_ = sqlite3_errmsg(db_);
            exec("ROLLBACK");
        }
    });
    return ok;
}

int64_t SqliteStore::schema_version() {
    sqlite3_stmt* s = prepared(read_version);
    if (!s) return 0;
    Reset reset{s};
    return sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
}

}  // namespace glimdrop
