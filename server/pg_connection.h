#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace glimdrop {

// One libpq connection whose every statement has a time limit, kept by the database
// (statement_timeout) and, for a database that hangs and cannot keep it, by the server itself;
// connecting has one too (connect_timeout). A connection that broke or hung is `lost()`:
// connect() again before the next use.
class PgConnection {
public:
    using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

    // `conninfo` is a libpq URI or key=value string; its own connect_timeout, when it gives
    // one, wins.
    PgConnection(std::string conninfo, std::chrono::milliseconds limit);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // (Re)connects and sets the session up (synchronous commits, the statement limit).
    bool connect();
    bool is_open() const;
    std::string error() const;

    // Each returns the statement's result, or an empty one when the connection failed or the
    // time limit passed; the result's own status tells a refused statement apart.
    Result exec(const char* sql);
    Result exec_params(const char* sql, const std::vector<std::string>& values);
    Result exec_prepared(const char* name, const std::vector<std::string>& values);
    Result prepare(const char* name, const char* sql, int params);

    // The connection broke (the database restarted, the network dropped it), hung past the
    // limit, or could not be made, and has not been connected again since.
    bool lost() const { return lost_; }
    // Of those, the first: an open connection found closed by the last statement, which a
    // fresh connection may well carry out.
    bool broken() const { return broken_; }

private:
    Result finish(bool sent);
    bool wait_for(short events, std::chrono::steady_clock::time_point deadline);

    std::string conninfo_;
    std::chrono::milliseconds limit_;
    PGconn* conn_ = nullptr;
    bool lost_ = false;
    bool broken_ = false;
    std::string error_;
};

}  // namespace glimdrop
