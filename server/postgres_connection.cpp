/*
 * Runs SQL over one blocking libpq connection, for callers that hand over values and take rows
 * back as optional text. The constructor connects and sets the session up; run() checks the
 * connection before each statement and resets a dead one once. Failures come back as false, with
 * the reason in error_.
 */
#include "postgres_connection.h"

#include <memory>

namespace glimdrop {

namespace {

std::string trimmed_message(const char* text) {
    std::string message = text ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& conninfo) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (is_open()) {
        set_up();
    } else {
        error_ = conn_ ? trimmed_message(PQerrorMessage(conn_)) : "out of memory";
    }
}

PostgresConnection::~PostgresConnection() { PQfinish(conn_); }

// These settings belong to the session, so they are made again after each successful PQreset.
void PostgresConnection::set_up() {
    PQclear(PQexec(conn_, "SET synchronous_commit = on"));
    PQclear(PQexec(conn_, "SET client_min_messages = warning"));
}

bool PostgresConnection::run(const std::string& sql, const std::vector<SqlValue>& params, SqlRows* rows) {
    if (!conn_) return false;
    if (PQstatus(conn_) != CONNECTION_OK) {
        // A restarted database: one fresh attempt.
        PQreset(conn_);
        if (PQstatus(conn_) != CONNECTION_OK) {
            error_ = trimmed_message(PQerrorMessage(conn_));
            return false;
        }
        set_up();
    }
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlValue& v : params) {
        texts.push_back(std::holds_alternative<int64_t>(v) ? std::to_string(std::get<int64_t>(v))
                                                           : std::get<std::string>(v));
    }
    // Pointers are taken only once `texts` is complete, because a string that moves could leave
    // its c_str() dangling.
    std::vector<const char*> values;
    for (const std::string& t : texts) values.push_back(t.c_str());
    std::unique_ptr<PGresult, decltype(&PQclear)> r(
        PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
        &PQclear);
    // A null result reads as PGRES_FATAL_ERROR, so running out of memory takes the failure path
    // too.
    const ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        error_ = trimmed_message(PQresultErrorMessage(r.get()));
        // Without a result there is no message on it, and the connection's own is used.
        if (error_.empty()) error_ = trimmed_message(PQerrorMessage(conn_));
        return false;
    }
    // Rows are appended, so whatever the caller's vector already holds stays in front.
    if (rows && status == PGRES_TUPLES_OK) {
        for (int i = 0; i < PQntuples(r.get()); ++i) {
            std::vector<std::optional<std::string>> row;
            for (int c = 0; c < PQnfields(r.get()); ++c) {
                // PQgetvalue gives an empty string for NULL as well; only this test keeps the two
                // apart.
                if (PQgetisnull(r.get(), i, c)) {
                    row.emplace_back(std::nullopt);
                } else {
                    row.emplace_back(std::string(PQgetvalue(r.get(), i, c), PQgetlength(r.get(), i, c)));
                }
            }
            rows->push_back(std::move(row));
        }
    }
    return true;
}

// Fails on every call by design: the error text tells the operator which tool to use instead.
bool PostgresConnection::backup(const std::string&) {
    error_ =
        "a PostgreSQL store is backed up with pg_dump (pg_dump -Fc -f FILE DATABASE), which gives a consistent "
        "copy while the servers go on serving";
    return false;
}

}  // namespace glimdrop
