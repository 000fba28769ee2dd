#include "schema.h"

namespace glimdrop {

std::vector<SchemaStep> schema_steps(bool postgres) {
    const std::string boolean = postgres ? "BOOLEAN" : "INTEGER";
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
