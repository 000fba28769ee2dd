/*
 * Chooses the kind of connection from the store's text and hands it to the caller only once it is
 * open. Otherwise the result is null, with the reason in `error`.
 */
#include "sql_connection.h"

#include "postgres_connection.h"
#include "sqlite_connection.h"
#include "store_pool.h"

namespace glimdrop {

std::unique_ptr<SqlConnection> SqlConnection::open(const std::string& where, std::string& error) {
    switch (store_kind(where)) {
        case StoreKind::sqlite: {
            // Drops the seven characters of "sqlite:", so "sqlite:a.db" opens a.db; PostgreSQL
            // gets its text whole.
            auto c = std::make_unique<SqliteConnection>(where.substr(7));
            if (c->is_open()) return c;
            error = "cannot open the SQLite store: " + c->error();
            return nullptr;
        }
        case StoreKind::postgres: {
            auto c = std::make_unique<PostgresConnection>(where);
            if (c->is_open()) return c;
            error = "cannot connect to PostgreSQL: " + c->error();
            return nullptr;
        }
        case StoreKind::unknown:
            break;
    }
    error = "--store takes sqlite:PATH or postgresql://..., not " + where;
    return nullptr;
}

}  // namespace glimdrop
