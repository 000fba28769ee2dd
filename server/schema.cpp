#include "schema.h"

namespace glimdrop {

std::vector<SchemaStep> schema_steps(bool postgres) {
    const std::string boolean = postgres ? "BOOLEAN" : "INTEGER";
    const std::string control_one = postgres ? "chr(1)" : "char(1)";
    return {
        {1,
         {
             // A player is known by the hash of their id; the id itself is never stored.
             // `name_key` is the folded name that makes names unique; a stand-in has none.
             "CREATE TABLE players ("
             " player_key TEXT PRIMARY KEY,"
             " name TEXT NOT NULL,"
             " name_key TEXT UNIQUE)",
             "CREATE TABLE scores ("
             " board TEXT NOT NULL,"
             " day BIGINT NOT NULL,"
             " player_key TEXT NOT NULL REFERENCES players (player_key),"
             " score BIGINT NOT NULL,"
             " words BIGINT NOT NULL,"
             " duration BIGINT NOT NULL,"
             " featured_found " +
                 boolean +
                 " NOT NULL,"
                 " PRIMARY KEY (board, day, player_key))",
             "CREATE INDEX scores_by_rank ON scores (board, day, score DESC)",
         }},
        {2,
         {
             // Stand-ins become unique: each holds a key of its own (a control character, then
             // the stand-in in lower case). The old four-digit ones could repeat, so they take
             // thirteen digits; new ones start at four and grow while another player shows them.
             "UPDATE players SET name = 'Player ' || substr(player_key, 1, 13), name_key = " + control_one +
                 " || 'player ' || substr(player_key, 1, 13) WHERE name_key IS NULL",
         },
         true},
        {3,
         postgres ? std::vector<std::string>{
                        // The write limit's buckets, shared by every server on the database. Not
                        // worth a write to disk: after a crash every client starts with a full one.
                        "CREATE UNLOGGED TABLE write_limits ("
                        " client TEXT PRIMARY KEY,"
                        " tokens DOUBLE PRECISION NOT NULL,"
                        " updated TIMESTAMPTZ NOT NULL)",
                    }
                  : std::vector<std::string>{}},
        {4,
         {
             // Whether the score's run replayed to it, and that run's log (its file's bytes),
             // kept only beside the player's best score of the board and day.
             "ALTER TABLE scores ADD COLUMN verified " + boolean + " NOT NULL DEFAULT " + (postgres ? "false" : "0"),
             std::string("ALTER TABLE scores ADD COLUMN replay_log ") + (postgres ? "BYTEA" : "BLOB"),
         }},
    };
}

int64_t latest_schema_version() { return schema_steps(false).back().version; }

std::string newer_schema_error(int64_t version) {
    return "the store's schema is version " + std::to_string(version) + ", newer than this server's (" +
           std::to_string(latest_schema_version()) + "): run a newer glimdrop-leaderboard";
}

}  // namespace glimdrop
