#pragma once

#include <libpq-fe.h>

#include <string>

#include "sql_connection.h"

namespace glimdrop {

// A SqlConnection to PostgreSQL, every commit synchronous as the server's own. Parameters go as
// text; PostgreSQL takes their types from where they stand.
class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& conninfo);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    bool is_open() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

    bool run(const std::string& sql, const std::vector<SqlValue>& params, SqlRows* rows) override;
    bool begin() override { return run("BEGIN", {}, nullptr); }
    bool backup(const std::string& file) override;
    bool postgres() const override { return true; }

private:
    void set_up();
    PGconn* conn_ = nullptr;
};

}  // namespace glimdrop
