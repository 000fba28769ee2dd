#include "schema.h"

namespace glimdrop {

NameKeyParts name_key_parts(bool postgres) {
    const std::string find = postgres ? "strpos" : "instr";
    const std::string chr = postgres ? "chr" : "char";
    const std::string shown_at = find + "(name_key, " + chr + "(31))";
    const std::string capitals_at = find + "(name_key, " + chr + "(30))";
    NameKeyParts parts;
    parts.folded = "(CASE WHEN " + shown_at + " > 0 THEN substr(name_key, 1, " + shown_at + " - 1) ELSE name_key END)";
    parts.shown = "(CASE WHEN " + shown_at + " > 0 AND " + capitals_at + " > " + shown_at + " THEN substr(name_key, " +
                  shown_at + " + 1, " + capitals_at + " - " + shown_at + " - 1) END)";
    parts.capitals =
        "(CASE WHEN " + shown_at + " > 0 AND " + capitals_at + " > " + shown_at + " THEN substr(name_key, " + capitals_at + " + 1) END)";
    return parts;
}

std::vector<SchemaStep> schema_steps(bool postgres) {
    const NameKeyParts parts = name_key_parts(postgres);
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
        {5,
         {
             // A name is unique by three look-alike keys, kept in name_key one after another:
             // folded (as before), as shown, and in capitals. Each part is unique on its own.
             "CREATE UNIQUE INDEX players_by_folded_key ON players (" + parts.folded + ")",
             "CREATE UNIQUE INDEX players_by_shown_key ON players (" + parts.shown + ")",
             "CREATE UNIQUE INDEX players_by_capitals_key ON players (" + parts.capitals + ")",
         },
         true},
        {6,
         {
             // A board in its own order (ties by key) read straight from one index: many
             // players on one score no longer make every board read sort them all.
             "CREATE INDEX scores_by_place ON scores (board, day, score DESC, player_key)",
             "DROP INDEX scores_by_rank",
         }},
    };
}

int64_t latest_schema_version() { return schema_steps(false).back().version; }

std::string newer_schema_error(int64_t version) {
    return "the store's schema is version " + std::to_string(version) + ", newer than this server's (" +
           std::to_string(latest_schema_version()) + "): run a newer glimdrop-leaderboard";
}

}  // namespace glimdrop
