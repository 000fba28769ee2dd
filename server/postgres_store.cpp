#include "postgres_store.h"

#include <cstring>
#include <memory>
#include <vector>

#include "schema.h"

namespace glimdrop {

namespace {

struct Query {
    const char* name;
    const char* text;
    int params;
};

const Query CLAIM{"claim",
                  "INSERT INTO players (player_key, name, name_key) VALUES ($1, $2, $3)"
                  " ON CONFLICT (player_key) DO UPDATE SET name = excluded.name, name_key = excluded.name_key"
                  " WHERE players.name IS DISTINCT FROM excluded.name"
                  " OR players.name_key IS DISTINCT FROM excluded.name_key RETURNING 1",
                  3};
// A score in one call, so one round trip and one transaction: the name claimed when it is free
// (a taken name leaves the player's own, or the stand-in for a new player), then the best score
// kept. The claim is tried only when the name changes; its unique violation is caught inside.
const char* const SUBMIT_FUNCTION =
    "CREATE OR REPLACE FUNCTION glimdrop_submit_score_v1(p_board TEXT, p_day BIGINT, p_player TEXT, p_name TEXT,"
    " p_name_key TEXT, p_stand_in TEXT, p_score BIGINT, p_words BIGINT, p_duration BIGINT, p_featured BOOLEAN,"
    " OUT accepted BOOLEAN, OUT renamed BOOLEAN) LANGUAGE plpgsql AS $body$"
    " DECLARE claimed BOOLEAN := FALSE;"
    " BEGIN"
    "  renamed := FALSE;"
    "  IF p_name_key IS NOT NULL THEN"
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
    "  IF NOT claimed THEN"
    "   INSERT INTO players (player_key, name, name_key) VALUES (p_player, p_stand_in, NULL)"
    "    ON CONFLICT (player_key) DO NOTHING;"
    "  END IF;"
    "  INSERT INTO scores (board, day, player_key, score, words, duration, featured_found)"
    "   VALUES (p_board, p_day, p_player, p_score, p_words, p_duration, p_featured)"
    "   ON CONFLICT (board, day, player_key) DO UPDATE SET score = excluded.score, words = excluded.words,"
    "   duration = excluded.duration, featured_found = excluded.featured_found"
    "   WHERE excluded.score > scores.score;"
    "  accepted := FOUND;"
    " END $body$";

const Query SUBMIT{"submit",
                   "SELECT accepted, renamed FROM glimdrop_submit_score_v1($1, $2::bigint, $3, $4, $5, $6,"
                   " $7::bigint, $8::bigint, $9::bigint, $10::boolean)",
                   10};
const Query READ_BOARD{"read_board",
                       "SELECT p.name, s.score FROM scores s JOIN players p ON p.player_key = s.player_key"
                       " WHERE s.board = $1 AND s.day = $2::bigint ORDER BY s.score DESC, s.player_key"
                       " LIMIT $3::bigint",
                       3};
const Query READ_VERSION{"read_version", "SELECT version FROM schema_version", 0};
const Query PING{"ping", "SELECT 1", 0};
const Query* const QUERIES[] = {&CLAIM, &SUBMIT, &READ_BOARD, &READ_VERSION, &PING};

// The migration lock: two servers starting on one database upgrade it one after the other.
const char* const LOCK_SCHEMA = "SELECT pg_advisory_xact_lock(7431001)";

const char* const UNIQUE_VIOLATION = "23505";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Result run(PGconn* conn, const Query& q, const std::vector<std::string>& values) {
    std::vector<const char*> params;
    for (const std::string& v : values) params.push_back(v.c_str());
    return Result(PQexecPrepared(conn, q.name, q.params, params.data(), nullptr, nullptr, 0), &PQclear);
}

bool is_unique_violation(const PGresult* r) {
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return state && std::strcmp(state, UNIQUE_VIOLATION) == 0;
}

}  // namespace

PostgresStore::PostgresStore(const std::string& conninfo) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn_) == CONNECTION_OK) {
        // Acknowledged means on disk, whatever the database's own default says.
        command("SET synchronous_commit = on");
        command("SET client_min_messages = warning");
    }
}

PostgresStore::~PostgresStore() { PQfinish(conn_); }

bool PostgresStore::is_open() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

std::string PostgresStore::open_error() const {
    std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

bool PostgresStore::command(const char* sql) {
    Result r(PQexec(conn_, sql), &PQclear);
    const ExecStatusType status = PQresultStatus(r.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

bool PostgresStore::ensure_connected() {
    if (PQstatus(conn_) != CONNECTION_OK) {
        // A restarted database or a dropped connection: one fresh attempt, the statements again.
        PQreset(conn_);
        prepared_ = false;
        if (PQstatus(conn_) != CONNECTION_OK) return false;
        command("SET synchronous_commit = on");
        command("SET client_min_messages = warning");
    }
    return prepared_ || prepare_statements();
}

bool PostgresStore::prepare_statements() {
    for (const Query* q : QUERIES) {
        Result r(PQprepare(conn_, q->name, q->text, q->params, nullptr), &PQclear);
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) return false;
    }
    prepared_ = true;
    return true;
}

bool PostgresStore::prepare_schema(std::string& error) {
    if (!is_open()) {
        error = open_error();
        return false;
    }
    bool ok = command("BEGIN") && command(LOCK_SCHEMA) &&
              command("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    int64_t version = 0;
    if (ok) {
        Result r(PQexec(conn_, "SELECT version FROM schema_version"), &PQclear);
        ok = PQresultStatus(r.get()) == PGRES_TUPLES_OK;
        if (ok && PQntuples(r.get()) > 0) {
            version = std::strtoll(PQgetvalue(r.get(), 0, 0), nullptr, 10);
        } else if (ok) {
            ok = command("INSERT INTO schema_version (version) VALUES (0)");
        }
    }
    if (ok && version > latest_schema_version()) {
        error = newer_schema_error(version);
        command("ROLLBACK");
        return false;
    }
    for (const SchemaStep& step : schema_steps(true)) {
        if (!ok || step.version <= version) continue;
        for (const std::string& statement : step.statements) ok = ok && command(statement.c_str());
        const std::string v = std::to_string(step.version);
        const char* params[] = {v.c_str()};
        Result r(PQexecParams(conn_, "UPDATE schema_version SET version = $1::bigint", 1, nullptr, params, nullptr,
                              nullptr, 0),
                 &PQclear);
        ok = ok && PQresultStatus(r.get()) == PGRES_COMMAND_OK;
    }
    // The function is no part of the tables: each server puts its own in place, under the lock.
    ok = ok && command(SUBMIT_FUNCTION);
    if (!ok || !command("COMMIT")) {
        error = open_error();
        command("ROLLBACK");
        return false;
    }
    if (!prepare_statements()) {
        error = open_error();
        return false;
    }
    return true;
}

SubmitOutcome PostgresStore::submit_score(const ScoreRecord& r) {
    SubmitOutcome outcome;
    if (!ensure_connected()) return outcome;
    // One statement, its own transaction: durable when it returns (synchronous_commit is on).
    const char* no_key = nullptr;
    const std::string day = std::to_string(r.day), score = std::to_string(r.score), words = std::to_string(r.words),
                      duration = std::to_string(r.duration);
    const char* params[] = {r.board.c_str(), day.c_str(),   r.player_key.c_str(), r.name.c_str(),
                            r.name_key.empty() ? no_key : r.name_key.c_str(),     r.stand_in.c_str(),
                            score.c_str(),   words.c_str(), duration.c_str(),     r.featured_found ? "true" : "false"};
    Result s(PQexecPrepared(conn_, SUBMIT.name, SUBMIT.params, params, nullptr, nullptr, 0), &PQclear);
    if (PQresultStatus(s.get()) != PGRES_TUPLES_OK || PQntuples(s.get()) != 1) return outcome;
    outcome.status = StoreStatus::ok;
    outcome.accepted = PQgetvalue(s.get(), 0, 0)[0] == 't';
    outcome.renamed = PQgetvalue(s.get(), 0, 1)[0] == 't';
    return outcome;
}

StoreStatus PostgresStore::claim_name(const std::string& player_key, const std::string& name,
                                      const std::string& name_key) {
    if (!ensure_connected()) return StoreStatus::failed;
    Result c = run(conn_, CLAIM, {player_key, name, name_key});
    if (PQresultStatus(c.get()) == PGRES_TUPLES_OK) return StoreStatus::ok;
    return is_unique_violation(c.get()) ? StoreStatus::name_taken : StoreStatus::failed;
}

std::optional<std::vector<BoardEntry>> PostgresStore::board(const std::string& board, int64_t day, int64_t limit) {
    if (!ensure_connected()) return std::nullopt;
    Result r = run(conn_, READ_BOARD, {board, std::to_string(day), std::to_string(limit)});
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return std::nullopt;
    std::vector<BoardEntry> entries;
    const int rows = PQntuples(r.get());
    entries.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        entries.push_back({std::string(PQgetvalue(r.get(), i, 0), PQgetlength(r.get(), i, 0)),
                           std::strtoll(PQgetvalue(r.get(), i, 1), nullptr, 10)});
    }
    return entries;
}

bool PostgresStore::healthy() {
    if (!ensure_connected()) return false;
    Result r = run(conn_, PING, {});
    return PQresultStatus(r.get()) == PGRES_TUPLES_OK;
}

int64_t PostgresStore::schema_version() {
    if (!ensure_connected()) return 0;
    Result r = run(conn_, READ_VERSION, {});
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0) return 0;
    return std::strtoll(PQgetvalue(r.get(), 0, 0), nullptr, 10);
}

}  // namespace glimdrop
