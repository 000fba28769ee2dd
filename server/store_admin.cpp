/*
 * Carries out the operator's commands on a store of exactly this server's schema version, which
 * open() checks before it hands out a StoreAdmin. Changes that look something up first do so
 * between begin() and finish(), and each early return calls finish(false) so that no transaction
 * stays open. A held name is a row in players with no real player behind it, which occupies the
 * unique name_key. Expected refusals and store failures both come back as an AdminOutcome with a
 * sentence for the operator.
 */
#include "store_admin.h"

#include <filesystem>

#include "name_rekey.h"
#include "player_name.h"
#include "schema.h"

namespace glimdrop {

namespace {

// Goes before a name's folded key to make the player_key of a hold, so "ann" is held by the row
// "held:ann". holder() spells the same prefix out in its SQL, so the two have to change together.
const char* const HELD_PREFIX = "held:";

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

std::string board_title(Board board, int64_t day) {
    return "the " + std::string(board::name(board)) + " board of day " + std::to_string(day);
}

// NULL reads as 0, and so does text that does not start with a number.
int64_t number(const std::optional<std::string>& text) {
    return text ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}

std::string plural(int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::unique_ptr<StoreAdmin> StoreAdmin::open(const std::string& where, std::string& error) {
    std::unique_ptr<SqlConnection> sql = SqlConnection::open(where, error);
    if (!sql) return nullptr;
    SqlRows rows;
    // A missing table fails the query and an empty one gives no rows; both mean the schema was not
    // set up.
    if (!sql->run("SELECT version FROM schema_version", {}, &rows) || rows.empty()) {
        error = "the store has no boards yet: start glimdrop-leaderboard on it once to make them";
        return nullptr;
    }
    const int64_t version = number(rows[0][0]);
    if (version > latest_schema_version()) {
        error = newer_schema_error(version);
        return nullptr;
    }
    if (version < latest_schema_version()) {
        error = "the store's schema is version " + std::to_string(version) +
                ", older than this server's: start glimdrop-leaderboard on it once to upgrade it";
        return nullptr;
    }
    return std::make_unique<StoreAdmin>(std::move(sql));
}

// Uses the connection's last message, so it must come before another statement can replace it.
// finish() keeps the first message across its rollback, which is why calling this after it works.
AdminOutcome StoreAdmin::failed(const std::string& what) const {
    return {false, "Could not " + what + ": the store said: " + sql_->error()};
}

std::optional<std::vector<RankedEntry>> StoreAdmin::board(Board board, int64_t day, int64_t limit) {
    // The order of the API's answer: best score first, ties in the order of the players' keys.
    SqlRows rows;
    // The CASE makes the flag 1 or 0 in both stores; number() would read PostgreSQL's text for a
    // boolean, "t", as 0.
    if (!sql_->run("SELECT p.name, s.score, s.words, s.duration, CASE WHEN s.featured_found THEN 1 ELSE 0 END"
                   " FROM scores s JOIN players p ON p.player_key = s.player_key"
                   " WHERE s.board = $1 AND s.day = $2 ORDER BY s.score DESC, s.player_key LIMIT $3",
                   {std::string(board::name(board)), day, limit}, &rows)) {
        return std::nullopt;
    }
    std::vector<RankedEntry> entries;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Ranks are plain positions, so two equal scores at the top get 1 and 2, the same ranks
        // remove_rank() counts by.
        entries.push_back({static_cast<int64_t>(i) + 1, rows[i][0].value_or(""), number(rows[i][1]),
                           number(rows[i][2]), number(rows[i][3]), number(rows[i][4]) != 0});
    }
    return entries;
}

// Finds who holds the rank and then deletes by that player's key, so the score removed is the one
// the answer names even if ranks have shifted in between.
AdminOutcome StoreAdmin::remove_rank(Board board, int64_t day, int64_t rank) {
    // Rank 1 becomes OFFSET 0 below, so anything smaller would make the offset negative.
    if (rank < 1) return {false, "A rank is a whole number from 1."};
    if (!sql_->begin()) return failed("start a change");
    SqlRows rows;
    bool ok = sql_->run("SELECT s.player_key, p.name, s.score FROM scores s JOIN players p ON p.player_key = "
                        "s.player_key WHERE s.board = $1 AND s.day = $2 ORDER BY s.score DESC, s.player_key"
                        " LIMIT 1 OFFSET $3",
                        {std::string(board::name(board)), day, rank - 1}, &rows);
    if (ok && rows.empty()) {
        sql_->finish(false);
        return {false, "There is no entry at rank " + std::to_string(rank) + " on " + board_title(board, day) + "."};
    }
    // When the lookup failed, `ok` stops this before rows[0] is touched; the empty case has
    // returned already.
    ok = ok && sql_->run("DELETE FROM scores WHERE board = $1 AND day = $2 AND player_key = $3",
                         {std::string(board::name(board)), day, rows[0][0].value_or("")});
    if (!sql_->finish(ok)) return failed("remove that score");
    return {true, "Removed rank " + std::to_string(rank) + " of " + board_title(board, day) + ": " +
                      quoted(rows[0][1].value_or("")) + " with " + rows[0][2].value_or("0") + " points."};
}

std::optional<StoreAdmin::Holder> StoreAdmin::holder(const std::string& name_key, const std::string& display,
                                                     bool stand_in) {
    SqlRows rows;
    const bool ok =
        stand_in ? sql_->run("SELECT player_key, name FROM players WHERE name_key = $1 LIMIT 2",
                             {stand_in_key(display)}, &rows)
                 : sql_->run("SELECT player_key, name FROM players WHERE " + name_key_parts(sql_->postgres()).folded +
                                 " = $1 AND player_key NOT LIKE 'held:%'",
                             {name_key}, &rows);
    if (!ok) return std::nullopt;
    Holder h;
    h.count = static_cast<int>(rows.size());
    if (!rows.empty()) {
        h.player_key = rows[0][0].value_or("");
        h.name = rows[0][1].value_or("");
    }
    return h;
}

// The return value says whether the lookup worked and `is_held` what it found, so a store failure
// is not mistaken for a free name.
bool StoreAdmin::held(const std::string& name_key, bool& is_held) {
    SqlRows rows;
    if (!sql_->run("SELECT 1 FROM players WHERE player_key = $1", {HELD_PREFIX + name_key}, &rows)) return false;
    is_held = !rows.empty();
    return true;
}

// Deletes the player's scores but keeps their row in players, so they still hold the name
// afterwards. It refuses when several players match, because it could not tell whose scores were
// meant.
AdminOutcome StoreAdmin::remove_player(const std::string& name) {
    const PlayerName checked = PlayerName::check(name);
    if (!checked.valid) return {false, "No player can hold " + quoted(name) + ": " + checked.error};
    if (!sql_->begin()) return failed("start a change");
    const std::optional<Holder> h = holder(checked.key, checked.display, checked.reserved);
    if (!h) {
        sql_->finish(false);
        return failed("find that player");
    }
    if (h->count != 1) {
        sql_->finish(false);
        if (h->count == 0) return {false, "No player holds the name " + quoted(checked.display) + "."};
        return {false, "Several players are shown as " + quoted(checked.display) +
                           " (a stand-in name): remove their scores by rank instead."};
    }
    SqlRows removed;
    // RETURNING gives one row per deleted score, so the size of `removed` is the count, and 0 is a
    // valid result.
    const bool ok = sql_->run("DELETE FROM scores WHERE player_key = $1 RETURNING 1", {h->player_key}, &removed);
    if (!sql_->finish(ok)) return failed("remove that player's scores");
    return {true, "Removed " + plural(static_cast<int64_t>(removed.size()), "score", "scores") + " of " +
                      quoted(h->name) + "."};
}

AdminOutcome StoreAdmin::rename(const std::string& name) {
    const PlayerName checked = PlayerName::check(name);
    if (!checked.valid) return {false, "No player can hold " + quoted(name) + ": " + checked.error};
    if (checked.reserved) {
        return {false, quoted(checked.display) + " is a stand-in name already; nobody can claim it."};
    }
    if (!sql_->begin()) return failed("start a change");
    const std::optional<Holder> h = holder(checked.key, checked.display, false);
    if (!h || h->count == 0) {
        sql_->finish(false);
        if (!h) return failed("find that player");
        return {false, "No player holds the name " + quoted(checked.display) + "."};
    }
    // Thirteen digits of the player's key: a stand-in no other player shows.
    const std::string stand_in = "Player " + h->player_key.substr(0, 13);
    // The player's name goes first: the folded name is unique, and the hold takes it next.
    bool ok = sql_->run("UPDATE players SET name = $1, name_key = $2 WHERE player_key = $3",
                        {stand_in, stand_in_key(stand_in), h->player_key});
    // The hold keeps the name as the player had it spelled, and release() reports that spelling
    // later.
    ok = ok && sql_->run("INSERT INTO players (player_key, name, name_key) VALUES ($1, $2, $3)",
                         {HELD_PREFIX + checked.key, h->name, checked.store_key()});
    if (!sql_->finish(ok)) return failed("rename that player");
    return {true, "Renamed " + quoted(h->name) + " to " + quoted(stand_in) + "; the name " + quoted(h->name) +
                      " is held, so nobody can take it."};
}

AdminOutcome StoreAdmin::hold(const std::string& name) {
    const PlayerName checked = PlayerName::check(name);
    if (!checked.valid) return {false, "Cannot hold " + quoted(name) + ": " + checked.error};
    if (checked.reserved) return {false, quoted(checked.display) + " is a stand-in name; nobody can claim it anyway."};
    if (!sql_->begin()) return failed("start a change");
    bool is_held = false;
    const std::optional<Holder> h = holder(checked.key, checked.display, false);
    // Two lookups are needed because holder() leaves holds out: one finds a player with the name,
    // the other a hold on it.
    if (!h || !held(checked.key, is_held)) {
        sql_->finish(false);
        return failed("look the name up");
    }
    if (is_held) {
        sql_->finish(false);
        // Holding a held name again counts as success, so the command can be repeated.
        return {true, "The name " + quoted(checked.display) + " was held already."};
    }
    if (h->count > 0) {
        sql_->finish(false);
        return {false, "A player holds the name " + quoted(h->name) +
                           ": use rename to take it from them and hold it."};
    }
    const bool ok = sql_->run("INSERT INTO players (player_key, name, name_key) VALUES ($1, $2, $3)",
                              {HELD_PREFIX + checked.key, checked.display, checked.store_key()});
    if (!sql_->finish(ok)) return failed("hold that name");
    return {true, "Held the name " + quoted(checked.display) + ": nobody can take it until it is released."};
}

// Needs no begin(), since a single DELETE is a transaction of its own. It matches only the
// prefixed key, so it cannot take a name from a player.
AdminOutcome StoreAdmin::release(const std::string& name) {
    const PlayerName checked = PlayerName::check(name);
    if (!checked.valid) return {false, "Cannot release " + quoted(name) + ": " + checked.error};
    SqlRows removed;
    if (!sql_->run("DELETE FROM players WHERE player_key = $1 RETURNING name", {HELD_PREFIX + checked.key},
                   &removed)) {
        return failed("release that name");
    }
    if (removed.empty()) {
        // Only chooses the wording: a name that a player owns needs rename, not release.
        const std::optional<Holder> h = holder(checked.key, checked.display, false);
        if (h && h->count > 0) {
            return {false, "The name " + quoted(h->name) +
                               " belongs to a player, not to a hold: use rename to take it from them."};
        }
        return {false, "The name " + quoted(checked.display) + " is not held."};
    }
    return {true, "Released the name " + quoted(removed[0][0].value_or(checked.display)) + ": a player may claim it."};
}

// Takes the stored player key itself, not a name. Scores go before the player's row, so at no
// point does a score name a player who is gone.
AdminOutcome StoreAdmin::forget(const std::string& player_key) {
    if (!sql_->begin()) return failed("start a change");
    SqlRows scores, names;
    bool ok = sql_->run("DELETE FROM scores WHERE player_key = $1 RETURNING 1", {player_key}, &scores);
    ok = ok && sql_->run("DELETE FROM players WHERE player_key = $1 RETURNING name", {player_key}, &names);
    if (!sql_->finish(ok)) return failed("forget that player");
    // Finding nothing is a success too, so forgetting the same player twice does no harm.
    if (names.empty() && scores.empty()) return {true, "Nothing was stored for that player."};
    std::string what = plural(static_cast<int64_t>(scores.size()), "score", "scores");
    if (!names.empty()) what += " and the name " + quoted(names[0][0].value_or(""));
    return {true, "Forgot that player: " + what + "."};
}

AdminOutcome StoreAdmin::backup(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return {false, file + " exists already: name a new file for the copy."};
    if (!sql_->backup(file)) {
        // The path was free at the check above, so what is removed here is the unfinished copy,
        // and a retry can use the same name.
        std::filesystem::remove(file, ec);
        return {false, "Could not back the store up: " + sql_->error()};
    }
    return {true, "Copied the store to " + file + " (" + std::to_string(std::filesystem::file_size(file, ec)) +
                      " bytes), consistent as of the moment the copy finished."};
}

// Deletes up to `batch` scores older than `day`, which itself is kept, and returns how many went.
// The caller repeats until it gets 0. With a batch of 500 and 700 old rows on the first board, the
// calls return 500, then 200, then move on to the next board.
std::optional<int64_t> StoreAdmin::prune_batch(int64_t day, int64_t batch) {
    // One board kind at a time, so the board index (board, day, ...) finds the old rows.
    for (Board board : board::ALL) {
        SqlRows removed;
        if (!sql_->run("DELETE FROM scores WHERE (board, day, player_key) IN (SELECT board, day, player_key"
                       " FROM scores WHERE board = $1 AND day < $2 LIMIT $3) RETURNING 1",
                       {std::string(board::name(board)), day, batch}, &removed)) {
            return std::nullopt;
        }
        // Stops at the first board that had old rows, which keeps each call to one short delete.
        if (!removed.empty()) return static_cast<int64_t>(removed.size());
    }
    return 0;
}

}  // namespace glimdrop
