/*
 * Keeps players, scores and write limits in PostgreSQL through one PgConnection and a fixed set of
 * prepared statements. prepare_schema() brings the tables up to date and installs the submit
 * function before preparing the statements that depend on it. Later calls pass through
 * ensure_connected(), which reconnects and prepares again when the session was lost. Calls such as
 * submit_score() and claim_name() wrap a single attempt and repeat it only when the connection was
 * found broken, not when it hung.
 */
#include "postgres_store.h"

#include <cstring>
#include <memory>
#include <vector>

#include "name_rekey.h"
#include "schema.h"

namespace glimdrop {

namespace {

// A statement to prepare once per session: `name` is its handle on the server, and `params` must
// equal the number of $n places in `text`.
struct Query {
    const char* name;
    const char* text;
    int params;
};

// ON CONFLICT covers only the player's own row, so a name key held by someone else still raises a
// unique violation. Claiming the name already held updates nothing and returns no row, yet the
// status is the same as for a change.
const Query CLAIM{"claim",
                  "INSERT INTO players (player_key, name, name_key) VALUES ($1, $2, $3)"
                  " ON CONFLICT (player_key) DO UPDATE SET name = excluded.name, name_key = excluded.name_key"
                  " WHERE players.name IS DISTINCT FROM excluded.name"
                  " OR players.name_key IS DISTINCT FROM excluded.name_key RETURNING 1",
                  3};
// A score in one call, so one round trip and one transaction: the name claimed when it is free
// (a taken name leaves the player's own, or a unique stand-in for a new player: as many more
// digits of the player's key as make it one no other player shows), then the best score kept,
// and the name the score is shown under. The run log goes with its score: replaced with it, or
// dropped when the better score has none (the log comes as hexadecimal text; empty: none). The claim is tried only when the name changes; its
// unique violation is caught inside. An empty name key means the name may not be claimed.
const char* const SUBMIT_FUNCTION =
    "CREATE OR REPLACE FUNCTION glimdrop_submit_score_v3(p_board TEXT, p_day BIGINT, p_player TEXT, p_name TEXT,"
    " p_name_key TEXT, p_stand_in TEXT, p_score BIGINT, p_words BIGINT, p_duration BIGINT, p_featured BOOLEAN,"
    " p_verified BOOLEAN, p_log TEXT,"
    " OUT accepted BOOLEAN, OUT renamed BOOLEAN, OUT shown TEXT) LANGUAGE plpgsql AS $body$"
    " DECLARE claimed BOOLEAN := FALSE;"
    " BEGIN"
    "  renamed := FALSE;"
    "  IF p_name_key <> '' THEN"
    "   PERFORM 1 FROM players WHERE player_key = p_player AND name = p_name AND name_key = p_name_key;"
    "   claimed := FOUND;"
    "   IF NOT claimed THEN"
    "    BEGIN"
    "     INSERT INTO players (player_key, name, name_key) VALUES (p_player, p_name, p_name_key)"
    "      ON CONFLICT (player_key) DO UPDATE SET name = excluded.name, name_key = excluded.name_key"
    "      WHERE players.name IS DISTINCT FROM excluded.name OR players.name_key IS DISTINCT FROM excluded.name_key;"
    "     renamed := FOUND;"
    "     claimed := TRUE;"
    "    EXCEPTION WHEN unique_violation THEN"
    "     claimed := FALSE;"
    "    END;"
    "   END IF;"
    "  END IF;"
    "  IF claimed THEN"
    "   shown := p_name;"
    "  ELSE"
    "   WITH RECURSIVE more(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM more WHERE n < 9)"
    "    INSERT INTO players (player_key, name, name_key)"
    "    SELECT p_player, p_stand_in || substr(p_player, 5, n), chr(1) || lower(p_stand_in || substr(p_player, 5, n))"
    "    FROM more WHERE NOT EXISTS (SELECT 1 FROM players"
    "     WHERE name_key = chr(1) || lower(p_stand_in || substr(p_player, 5, more.n)))"
    "    ORDER BY n LIMIT 1 ON CONFLICT (player_key) DO NOTHING;"
    "   SELECT name INTO shown FROM players WHERE player_key = p_player;"
    "  END IF;"
    "  INSERT INTO scores (board, day, player_key, score, words, duration, featured_found, verified, replay_log)"
    "   VALUES (p_board, p_day, p_player, p_score, p_words, p_duration, p_featured, p_verified,"
    "   decode(NULLIF(p_log, ''), 'hex'))"
    "   ON CONFLICT (board, day, player_key) DO UPDATE SET score = excluded.score, words = excluded.words,"
    "   duration = excluded.duration, featured_found = excluded.featured_found, verified = excluded.verified,"
    "   replay_log = excluded.replay_log"
    "   WHERE excluded.score > scores.score;"
    "  accepted := FOUND;"
    " END $body$";

const Query SUBMIT{"submit",
                   "SELECT accepted, renamed, shown FROM glimdrop_submit_score_v3($1, $2::bigint, $3, $4, $5, $6,"
                   " $7::bigint, $8::bigint, $9::bigint, $10::boolean, $11::boolean, $12)",
                   12};
// A token bucket in one statement: refilled for the time since its last use, then one taken
// when there is one. No row comes back when the client is over the limit.
const Query TAKE_TOKEN{"take_token",
                       "INSERT INTO write_limits AS w (client, tokens, updated)"
                       " VALUES ($1, $2::float8 - 1, clock_timestamp()) ON CONFLICT (client) DO UPDATE SET"
                       " tokens = LEAST($2::float8, w.tokens + EXTRACT(EPOCH FROM clock_timestamp() - w.updated)"
                       " * $2::float8 / 60) - 1, updated = clock_timestamp()"
                       " WHERE LEAST($2::float8, w.tokens + EXTRACT(EPOCH FROM clock_timestamp() - w.updated)"
                       " * $2::float8 / 60) >= 1 RETURNING 1",
                       2};
// Buckets full again for a minute are the same as none.
const Query FORGET_TOKENS{"forget_tokens",
                          "DELETE FROM write_limits WHERE updated < clock_timestamp() - interval '1 minute'", 0};
// Equal scores are ordered by player key, so the order is total and repeatable. READ_REPLAY must
// sort the same way, or a rank would fetch another player's log.
const Query READ_BOARD{"read_board",
                       "SELECT p.name, s.score, s.verified, s.replay_log IS NOT NULL FROM scores s"
                       " JOIN players p ON p.player_key = s.player_key"
                       " WHERE s.board = $1 AND s.day = $2::bigint ORDER BY s.score DESC, s.player_key"
                       " LIMIT $3::bigint",
                       3};
// The place's log, counted in the board's own order.
const Query READ_REPLAY{"read_replay",
                        "SELECT p.name, s.score, s.replay_log FROM scores s"
                        " JOIN players p ON p.player_key = s.player_key"
                        " WHERE s.board = $1 AND s.day = $2::bigint ORDER BY s.score DESC, s.player_key"
                        " LIMIT 1 OFFSET $3::bigint",
                        3};
const Query READ_VERSION{"read_version", "SELECT version FROM schema_version", 0};
const Query PING{"ping", "SELECT 1", 0};
// Every statement passed to run() has to be listed here, because exec_prepared() knows it by name
// alone and the server refuses a name it was never given.
const Query* const QUERIES[] = {&CLAIM, &SUBMIT, &READ_BOARD, &READ_VERSION, &PING, &TAKE_TOKEN, &FORGET_TOKENS,
                                &READ_REPLAY};

// The migration lock: two servers starting on one database upgrade it one after the other.
const char* const LOCK_SCHEMA = "SELECT pg_advisory_xact_lock(7431001)";

// The SQLSTATE for a broken unique constraint. It does not vary with the server's language, as the
// message text can.
const char* const UNIQUE_VIOLATION = "23505";

using Result = PgConnection::Result;

Result run(PgConnection& conn, const Query& q, const std::vector<std::string>& values) {
    return conn.exec_prepared(q.name, values);
}

// A run log's bytes as hexadecimal text, which the upsert decodes (empty: no log, NULL).
std::string hex_of(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // The cast matters where char is signed: byte 0xab would otherwise be negative and index
        // outside the digits. It comes out as "ab".
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

bool is_unique_violation(const PGresult* r) {
    // The field is null when there is no result or no error, so a lost connection is not mistaken
    // for a taken name.
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return state && std::strcmp(state, UNIQUE_VIOLATION) == 0;
}

}  // namespace

// A failed connection does not throw; is_open() tells. Nothing is prepared yet, because the
// statements need tables and a function that prepare_schema() may still have to create.
PostgresStore::PostgresStore(const std::string& conninfo, std::chrono::milliseconds limit) : conn_(conninfo, limit) {
    conn_.connect();
}

PostgresStore::~PostgresStore() = default;

bool PostgresStore::is_open() const { return conn_.is_open(); }

std::string PostgresStore::open_error() const { return conn_.error(); }

bool PostgresStore::command(const char* sql) {
    Result r = conn_.exec(sql);
    // Both statuses count as success, since the lock is a SELECT that returns a row while the
    // other commands return none.
    const ExecStatusType status = PQresultStatus(r.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

bool PostgresStore::ensure_connected() {
    if (!conn_.is_open()) {
        // A restarted database, a dropped or hung connection: a fresh one, the statements again.
        prepared_ = false;
        if (!conn_.connect()) return false;
    }
    // Prepared statements live and die with the session, so prepared_ is true only for the current
    // one.
    return prepared_ || prepare_statements();
}

// A timeout leaves broken() false. Repeating the call then could make the caller wait through a
// second full limit.
bool PostgresStore::retry_after_failure() const { return conn_.broken(); }

bool PostgresStore::prepare_statements() {
    for (const Query* q : QUERIES) {
        Result r = conn_.prepare(q->name, q->text, q->params);
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) return false;
    }
    // Set only after the whole list succeeded, so a partial failure is not taken for a ready
    // session.
    prepared_ = true;
    return true;
}

bool PostgresStore::rekey() {
    Result rows =
        conn_.exec("SELECT player_key, name FROM players WHERE substr(name_key, 1, 1) <> chr(1) ORDER BY player_key");
    if (PQresultStatus(rows.get()) != PGRES_TUPLES_OK) return false;
    std::vector<NameRow> names;
    for (int i = 0; i < PQntuples(rows.get()); ++i) {
        names.push_back({PQgetvalue(rows.get(), i, 0), PQgetvalue(rows.get(), i, 1)});
    }
    // The old keys are cleared first, since a new key could equal an old one still waiting for its
    // turn and break the unique rule. NULLs do not collide with each other.
    if (!command("UPDATE players SET name_key = NULL WHERE substr(name_key, 1, 1) <> chr(1)")) return false;
    for (const NameChange& change : rekey_names(names)) {
        Result r = conn_.exec_params("UPDATE players SET name = $2, name_key = $3 WHERE player_key = $1",
                                     {change.player_key, change.name, change.name_key});
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) return false;
    }
    return true;
}

// Upgrades the schema in one transaction: either every pending step, its version number and the
// submit function take effect, or none of them does.
bool PostgresStore::prepare_schema(std::string& error) {
    if (!is_open()) {
        error = open_error();
        return false;
    }
    // The lock comes before the version is read, so a second server waits and then sees the first
    // one's finished work. It belongs to the transaction, and COMMIT or ROLLBACK releases it.
    bool ok = command("BEGIN") && command(LOCK_SCHEMA) &&
              command("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    int64_t version = 0;
    if (ok) {
        Result r = conn_.exec("SELECT version FROM schema_version");
        ok = PQresultStatus(r.get()) == PGRES_TUPLES_OK;
        if (ok && PQntuples(r.get()) > 0) {
            version = std::strtoll(PQgetvalue(r.get(), 0, 0), nullptr, 10);
        } else if (ok) {
            // A fresh database gets its single version row at 0, so that the UPDATE after each
            // step has a row to change.
            ok = command("INSERT INTO schema_version (version) VALUES (0)");
        }
    }
    // Tables written by a newer program are left as they are, and the caller gets the reason.
    if (ok && version > latest_schema_version()) {
        error = newer_schema_error(version);
        command("ROLLBACK");
        return false;
    }
    for (const SchemaStep& step : schema_steps(true)) {
        // With version 3 stored, steps 1 to 3 are skipped and 4 onwards run. After a failure `ok`
        // stays false and the remaining steps are passed over.
        if (!ok || step.version <= version) continue;
        for (const std::string& statement : step.statements) ok = ok && command(statement.c_str());
        // Names are rekeyed after the step's own statements, so rekey() works on the tables as the
        // step leaves them.
        if (step.rekey_names) ok = ok && rekey();
        // The version moves in the same transaction as the tables, so the two cannot disagree
        // after a crash. If the step already failed, `ok` stays false whatever this returns, and
        // the rollback undoes it.
        Result r = conn_.exec_params("UPDATE schema_version SET version = $1::bigint", {std::to_string(step.version)});
        ok = ok && PQresultStatus(r.get()) == PGRES_COMMAND_OK;
    }
    // The function is no part of the tables: each server puts its own in place, under the lock.
    ok = ok && command(SUBMIT_FUNCTION);
    if (!ok || !command("COMMIT")) {
        // The message is read before the ROLLBACK, which would replace it with its own outcome.
        error = open_error();
        command("ROLLBACK");
        return false;
    }
    // Preparing comes last because the server checks each statement against existing tables and
    // functions. A failure here leaves the upgrade committed.
    if (!prepare_statements()) {
        error = open_error();
        return false;
    }
    return true;
}

// A connection found broken (the database restarted under it) is replaced and the call made
// once more: every write is an upsert, so a second go changes nothing the first one made. One
// that hung is not tried again, so a hung database answers within one time limit.
SubmitOutcome PostgresStore::submit_score(const ScoreRecord& r) {
    SubmitOutcome outcome = submit_once(r);
    if (outcome.status == StoreStatus::failed && retry_after_failure()) outcome = submit_once(r);
    // Read after the last attempt, so the text belongs to the failure that is reported.
    if (outcome.status == StoreStatus::failed) outcome.error = conn_.error();
    return outcome;
}

// One attempt at storing a score. The outcome goes back as constructed unless the function's
// single row arrives.
SubmitOutcome PostgresStore::submit_once(const ScoreRecord& r) {
    SubmitOutcome outcome;
    if (!ensure_connected()) return outcome;
    // One statement, its own transaction: durable when it returns (synchronous_commit is on).
    Result s = run(conn_, SUBMIT,
                   {std::string(board::name(r.board)), std::to_string(r.day), r.player_key, r.name, r.name_key, r.stand_in,
                    std::to_string(r.score), std::to_string(r.words), std::to_string(r.duration),
                    r.featured_found ? "true" : "false", r.verified ? "true" : "false", hex_of(r.replay_log)});
    if (PQresultStatus(s.get()) != PGRES_TUPLES_OK || PQntuples(s.get()) != 1) return outcome;
    outcome.status = StoreStatus::ok;
    // Booleans arrive as "t" or "f". Only a higher score is accepted: with 500 stored, another 500
    // gives false here, though the call is still ok and the name is still filled in.
    outcome.accepted = PQgetvalue(s.get(), 0, 0)[0] == 't';
    outcome.renamed = PQgetvalue(s.get(), 0, 1)[0] == 't';
    outcome.name.assign(PQgetvalue(s.get(), 0, 2), PQgetlength(s.get(), 0, 2));
    return outcome;
}

StoreStatus PostgresStore::claim_name(const std::string& player_key, const std::string& name,
                                      const std::string& name_key) {
    StoreStatus status = claim_once(player_key, name, name_key);
    if (status == StoreStatus::failed && retry_after_failure()) status = claim_once(player_key, name, name_key);
    return status;
}

StoreStatus PostgresStore::claim_once(const std::string& player_key, const std::string& name,
                                      const std::string& name_key) {
    if (!ensure_connected()) return StoreStatus::failed;
    Result c = run(conn_, CLAIM, {player_key, name, name_key});
    // Zero rows still means success: the player already holds exactly this name and key.
    if (PQresultStatus(c.get()) == PGRES_TUPLES_OK) return StoreStatus::ok;
    // Only a unique violation means the name is taken. Any other failure, such as a lost
    // connection, is reported as failed, which lets claim_name() consider a second go.
    return is_unique_violation(c.get()) ? StoreStatus::name_taken : StoreStatus::failed;
}

std::optional<std::vector<BoardEntry>> PostgresStore::board(Board board, int64_t day, int64_t limit) {
    std::optional<std::vector<BoardEntry>> entries = board_once(board, day, limit);
    if (!entries && retry_after_failure()) entries = board_once(board, day, limit);
    return entries;
}

// An empty vector is a board without scores; nullopt means that it could not be read.
std::optional<std::vector<BoardEntry>> PostgresStore::board_once(Board board, int64_t day, int64_t limit) {
    if (!ensure_connected()) return std::nullopt;
    Result r = run(conn_, READ_BOARD, {std::string(board::name(board)), std::to_string(day), std::to_string(limit)});
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return std::nullopt;
    std::vector<BoardEntry> entries;
    const int rows = PQntuples(r.get());
    entries.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        // The fields follow the column order of READ_BOARD: name, score, verified, and whether a
        // log is stored. The log itself is not fetched.
        entries.push_back({std::string(PQgetvalue(r.get(), i, 0), PQgetlength(r.get(), i, 0)),
                           std::strtoll(PQgetvalue(r.get(), i, 1), nullptr, 10), PQgetvalue(r.get(), i, 2)[0] == 't',
                           PQgetvalue(r.get(), i, 3)[0] == 't'});
    }
    return entries;
}

std::optional<ReplayEntry> PostgresStore::replay_log(Board board, int64_t day, int64_t rank) {
    if (!ensure_connected()) return std::nullopt;
    // Ranks count from 1 and OFFSET from 0, so rank 1 skips no rows.
    Result r = run(conn_, READ_REPLAY, {std::string(board::name(board)), std::to_string(day), std::to_string(rank - 1)});
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return std::nullopt;
    ReplayEntry entry;
    // A place beyond the end of the board gives an entry as constructed, while nullopt is kept for
    // failures. A score without a log keeps its name and score and leaves the log empty.
    if (PQntuples(r.get()) == 0) return entry;
    entry.name.assign(PQgetvalue(r.get(), 0, 0), PQgetlength(r.get(), 0, 0));
    entry.score = std::strtoll(PQgetvalue(r.get(), 0, 1), nullptr, 10);
    if (!PQgetisnull(r.get(), 0, 2)) {
        size_t length = 0;
        // The value arrives as bytea text, and PQunescapeBytea allocates the decoded bytes. The
        // length must be carried along, since a log may contain zero bytes, and the buffer must go
        // back through PQfreemem.
        unsigned char* bytes =
            PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r.get(), 0, 2)), &length);
        if (bytes == nullptr) return std::nullopt;
        entry.log.assign(reinterpret_cast<const char*>(bytes), length);
        PQfreemem(bytes);
    }
    return entry;
}

bool PostgresStore::healthy() {
    const auto ping = [this] {
        if (!ensure_connected()) return false;
        Result r = run(conn_, PING, {});
        return PQresultStatus(r.get()) == PGRES_TUPLES_OK;
    };
    // The second ping runs only if the first found the connection broken; it reconnects through
    // ensure_connected().
    return ping() || (retry_after_failure() && ping());
}

bool PostgresStore::writable() {
    // Sets the version to itself, which changes no data but needs real write access: a read-only
    // database fails here while healthy() still succeeds.
    const auto write = [this] { return ensure_connected() && command("UPDATE schema_version SET version = version"); };
    return write() || (retry_after_failure() && write());
}

std::string PostgresStore::last_error() { return conn_.error(); }

// True when a token was taken, false when the client is over its limit, nullopt when the database
// could not say. The caller decides what that last case means.
std::optional<bool> PostgresStore::take_write_token(const std::string& client, int64_t per_minute) {
    const auto take = [&]() -> std::optional<bool> {
        if (!ensure_connected()) return std::nullopt;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_sweep_ > std::chrono::minutes(1)) {
            // Noted before the sweep runs, so a failing one is not repeated on each call. Its
            // result is ignored because stale rows cost only space.
            last_sweep_ = now;
            run(conn_, FORGET_TOKENS, {});
        }
        // With per_minute at 6, the first call leaves 5 tokens and the sixth in quick succession
        // leaves 0. The next is refused until 10 seconds have refilled one. A refusal does not
        // touch the row, so waiting time goes on counting from the last token taken.
        Result r = run(conn_, TAKE_TOKEN, {client, std::to_string(per_minute)});
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return std::nullopt;
        return PQntuples(r.get()) > 0;
    };
    std::optional<bool> allowed = take();
    if (!allowed && retry_after_failure()) allowed = take();
    return allowed;
}

int64_t PostgresStore::schema_version() {
    // 0 stands both for a version that could not be read and for a missing row.
    if (!ensure_connected()) return 0;
    Result r = run(conn_, READ_VERSION, {});
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0) return 0;
    return std::strtoll(PQgetvalue(r.get(), 0, 0), nullptr, 10);
}

}  // namespace glimdrop
