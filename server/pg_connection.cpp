/*
 * Drives libpq in nonblocking mode so that no statement can hold the caller past a deadline. The
 * exec and prepare methods only queue a statement; finish() then flushes it, waits on the socket
 * through wait_for() and collects the results. Failures are kept as state: lost_ bars further use
 * until connect() clears it, and broken_ marks the losses where libpq itself reports the
 * connection bad.
 */
#include "pg_connection.h"

#include <poll.h>

#include <algorithm>

namespace glimdrop {

namespace {

// What the server waits beyond the database's own limit before it gives up on the connection:
// a database that is alive cancels the statement itself first.
constexpr auto GRACE = std::chrono::milliseconds(1000);

std::string trimmed(std::string message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

}  // namespace

PgConnection::PgConnection(std::string conninfo, std::chrono::milliseconds limit)
    : conninfo_(std::move(conninfo)), limit_(limit) {}

PgConnection::~PgConnection() { PQfinish(conn_); }

bool PgConnection::connect() {
    // The old session ends here with everything it held, prepared statements included. PQfinish
    // takes null, so the first call needs no special case.
    PQfinish(conn_);
    lost_ = false;
    broken_ = false;
    error_.clear();
    // libpq counts whole seconds, at least 2.
    const auto seconds = std::max<long long>(2, (limit_.count() + 999) / 1000);
    // Rounded up to whole seconds: a limit of 2500 ms gives 3, and 500 ms gives the minimum of 2.
    const std::string timeout = std::to_string(seconds);
    // The first keywords are defaults that the connection string may override.
    const char* keywords[] = {"connect_timeout", "dbname", nullptr};
    const char* values[] = {timeout.c_str(), conninfo_.c_str(), nullptr};
    // The final 1 makes libpq expand the dbname value as a whole connection string or URI.
    conn_ = PQconnectdbParams(keywords, values, 1);
    if (PQstatus(conn_) != CONNECTION_OK || PQsetnonblocking(conn_, 1) != 0) {
        lost_ = true;
        return false;
    }
    // Acknowledged means on disk, whatever the database's own default says.
    const std::string session =
        "SET synchronous_commit = on; SET client_min_messages = warning; SET statement_timeout = " +
        std::to_string(limit_.count());
    // The three SETs travel as one query string. An error in one stops those after it and is the
    // last result, so a single status check covers them all.
    const Result r = exec(session.c_str());
    return PQresultStatus(r.get()) == PGRES_COMMAND_OK;
}

bool PgConnection::is_open() const { return conn_ && PQstatus(conn_) == CONNECTION_OK && !lost_; }

std::string PgConnection::error() const {
    // A timeout is noticed here and not by libpq, so its text is kept apart and wins until the
    // next connect().
    if (!error_.empty()) return error_;
    return conn_ ? trimmed(PQerrorMessage(conn_)) : "out of memory";
}

PgConnection::Result PgConnection::exec(const char* sql) { return finish(conn_ && PQsendQuery(conn_, sql) == 1); }

PgConnection::Result PgConnection::exec_params(const char* sql, const std::vector<std::string>& values) {
    std::vector<const char*> params;
    // These pointers borrow from `values`, which outlives the send; libpq copies the text into its
    // own buffer.
    for (const std::string& v : values) params.push_back(v.c_str());
    return finish(conn_ && PQsendQueryParams(conn_, sql, static_cast<int>(params.size()), nullptr, params.data(),
                                             nullptr, nullptr, 0) == 1);
}

PgConnection::Result PgConnection::exec_prepared(const char* name, const std::vector<std::string>& values) {
    std::vector<const char*> params;
    for (const std::string& v : values) params.push_back(v.c_str());
    return finish(conn_ && PQsendQueryPrepared(conn_, name, static_cast<int>(params.size()), params.data(), nullptr,
                                               nullptr, 0) == 1);
}

PgConnection::Result PgConnection::prepare(const char* name, const char* sql, int params) {
    return finish(conn_ && PQsendPrepare(conn_, name, sql, params, nullptr) == 1);
}

bool PgConnection::wait_for(short events, std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{PQsocket(conn_), events, 0};
    // An error or hang-up on the socket also counts as ready, which leaves it to the next libpq
    // call to find out.
    return ::poll(&p, 1, static_cast<int>(left.count())) > 0;
}

PgConnection::Result PgConnection::finish(bool sent) {
    Result last(nullptr, &PQclear);
    if (!sent || lost_) {
        if (!lost_ && PQstatus(conn_) != CONNECTION_OK) broken_ = true;
        lost_ = true;
        return last;
    }
    // One deadline covers both sending and reading: with a limit of 2000 ms, both must be done
    // within 3000 ms.
    const auto deadline = std::chrono::steady_clock::now() + limit_ + GRACE;
    const auto give_up = [&](const char* why) {
        // broken_ stays false for a timeout, which tells callers not to try again. With lost_ set,
        // a late answer cannot be taken for that of a later statement.
        lost_ = true;
        error_ = why;
        return Result(nullptr, &PQclear);
    };
    // Send it all, then read every result until the last.
    for (int flushed; (flushed = PQflush(conn_)) != 0;) {
        if (flushed < 0) break;
        // Input is awaited as well, since a server blocked on sending to us may not read the rest
        // of the statement until we take its output.
        if (!wait_for(POLLOUT | POLLIN, deadline)) return give_up("the database did not take the statement in time");
        if (!PQconsumeInput(conn_)) break;
    }
    for (;;) {
        while (PQisBusy(conn_) && PQstatus(conn_) == CONNECTION_OK) {
            if (!wait_for(POLLIN, deadline)) return give_up("the database did not answer in time");
            if (!PQconsumeInput(conn_)) {
                lost_ = broken_ = true;
                return last;
            }
        }
        // libpq accepts no new statement until PQgetResult has returned null, so the loop drains
        // every result. Each reset frees the one before, and the last is returned.
        PGresult* r = PQgetResult(conn_);
        if (!r) break;
        last.reset(r);
        if (PQstatus(conn_) != CONNECTION_OK) break;
    }
    if (PQstatus(conn_) != CONNECTION_OK) lost_ = broken_ = true;
    return last;
}

}  // namespace glimdrop
