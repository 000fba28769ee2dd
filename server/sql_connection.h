#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace glimdrop {

// A value bound to a statement's parameter: a whole number or a text.
using SqlValue = std::variant<int64_t, std::string>;
// The rows a statement gave back, each column as text (NULL as nothing).
using SqlRows = std::vector<std::vector<std::optional<std::string>>>;

// One plain connection to either store, for the operator's commands and the server's rare jobs
// (a player forgotten, old days pruned), which need no prepared fast path. Statements are
// written once for both stores: parameters are $1, $2, ... and only SQL both understand.
// Used by one thread at a time.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    // Opens "sqlite:PATH" (an existing file only: a command never makes a new store) or a
    // postgresql:// URI. Empty with a message in `error` when it cannot.
    static std::unique_ptr<SqlConnection> open(const std::string& where, std::string& error);

    // Runs one statement; its rows go to `rows` when given. False with `error()` set.
    virtual bool run(const std::string& sql, const std::vector<SqlValue>& params = {}, SqlRows* rows = nullptr) = 0;

    // Starts a transaction that takes the write lock at once (SQLite) or a plain one (PostgreSQL).
    virtual bool begin() = 0;
    // Commits, or rolls back when `ok` is false (the answer is then false too).
    bool finish(bool ok) {
        if (ok && run("COMMIT")) return true;
        const std::string why = error();
        run("ROLLBACK");
        error_ = why;
        return false;
    }

    // A consistent copy of the store in `file`, made while others go on using it.
    virtual bool backup(const std::string& file) = 0;

    virtual bool postgres() const = 0;
    const std::string& error() const { return error_; }

protected:
    std::string error_;
};

}  // namespace glimdrop
