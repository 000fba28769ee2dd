#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "network/board.h"
#include "network/leaderboard_messages.h"

namespace glimdrop {

// The leaderboard's protocol, shared by the game and the leaderboard server so the two
// cannot drift apart: the paths, the request bodies, the reading of every answer, the
// configuration rule and the checks both sides make. Plain functions over texts: no
// network, no clock, nothing thrown.
class LeaderboardProtocol {
public:
    static constexpr std::string_view PROFILE_PATH = "/profile";
    // A player asks to be forgotten: their scores and name are deleted.
    static constexpr std::string_view FORGET_PATH = "/forget";

    // A board answer is cut to this many entries, highest score first.
    static constexpr int64_t BOARD_LIMIT = 50;
    // Of a board answer's list, only this many entries are read, in the server's order; of
    // them, an entry whose score no run can make (negative, or past RunBounds::MAX_SCORE) is
    // left out.
    static constexpr int64_t ENTRIES_READ = 100;
    // The largest run log a board place's answer may carry (its bytes, decoded): what the server
    // takes with a score.
    static constexpr int64_t MAX_REPLAY_BYTES = 256 * 1024;
    // A display name's length in characters, after trimming.
    static constexpr int64_t NAME_MIN_CHARS = 2;
    static constexpr int64_t NAME_MAX_CHARS = 20;
    // A player id: this many lower-case hexadecimal digits.
    static constexpr int64_t PLAYER_ID_DIGITS = 16;

    // Texts the player is shown.
    static constexpr std::string_view NOT_CONNECTED_TEXT = "Leaderboard server is not connected yet.";
    static constexpr std::string_view CANNOT_CONTACT_TEXT = "Could not contact the leaderboard.";
    static constexpr std::string_view LOAD_FAILED_TEXT = "Could not load today's leaderboard.";
    static constexpr std::string_view NAME_OFFLINE_TEXT =
        "Could not contact the leaderboard. Try again when you are online.";
    static constexpr std::string_view NAME_REFUSED_TEXT = "Could not save that name. Please try another.";
    // A name save that no answer, or the server's own failure, left undecided: the name was not
    // refused, so the player is not asked for another one.
    static constexpr std::string_view NAME_UNREACHABLE_TEXT =
        "Could not reach the leaderboard to save that name. Please try again later.";
    // A board place's run log that could not be had, or not as a run log.
    static constexpr std::string_view REPLAY_FAILED_TEXT = "Could not download that run. Please try again later.";
    static constexpr std::string_view REPLAY_GONE_TEXT = "That run is no longer on the board.";
    static constexpr std::string_view REPLAY_UNREADABLE_TEXT = "That run came in a form the game cannot play.";
    static constexpr std::string_view REPLAY_TOO_LARGE_TEXT = "That run is too large to be a game's.";
    static constexpr std::string_view FORGET_REFUSED_TEXT =
        "Could not delete your online scores just now. Please try again later.";

    // --- Configuration -------------------------------------------------------------------

    // The base URL from the setting: trimmed of surrounding whitespace, one trailing "/"
    // removed (only one), and `fallback` when nothing is left.
    static std::string base_url(std::string_view setting, std::string_view fallback);

    // --- Paths ---------------------------------------------------------------------------

    // "/daily/20000" or "/normal/20000": a board's path below the base URL.
    static std::string board_path(Board board, int64_t day);
    // The board and day of a board path; nothing unless the board is "daily" or "normal" and
    // the day is plain decimal digits (no sign, no leading zero, at most 18 digits).
    struct BoardPath {
        Board board = Board::DAILY;
        int64_t day = 0;
    };
    static std::optional<BoardPath> read_board_path(std::string_view path);
    // "/replay/daily/20000/3": the run log of the third place of a board.
    static std::string replay_path(Board board, int64_t day, int64_t rank);

    // --- Shared checks -------------------------------------------------------------------

    // Exactly 16 lower-case hexadecimal digits.
    static bool is_player_id(std::string_view text);
    // The name with surrounding whitespace removed.
    static std::string trimmed_name(std::string_view name);
    // The trimmed name is 2 to 20 characters of well-formed UTF-8.
    static bool is_valid_name(std::string_view name);

    // --- Request bodies (compact JSON, UTF-8) --------------------------------------------

    static nlohmann::json score_json(const ScorePayload& payload);
    static std::string score_body(const ScorePayload& payload);
    static std::string name_body(const NamePayload& payload);
    // {"player_id":"..."}: the body of a request to be forgotten.
    static std::string forget_body(std::string_view player_id);

    // The server's readers of the request bodies: nothing unless the body is a JSON object
    // whose members have the right types (`player_id` a player id, `name` text, `score`,
    // `words` and `duration` whole numbers, and for a daily board `featured_found` a truth
    // value; `replay`, when present, text). The name is handed back trimmed; its length is
    // left to the caller.
    static std::optional<ScorePayload> read_score_payload(std::string_view body, bool daily);
    static std::optional<NamePayload> read_name_payload(std::string_view body);
    // The player id of a request to be forgotten.
    static std::optional<std::string> read_forget_payload(std::string_view body);

    // --- Answers, the server's side ------------------------------------------------------

    // {"entries":[{"name":...,"score":...},...]}
    static std::string board_answer(const std::vector<BoardEntry>& entries);
    // {"accepted":true} or {"accepted":false}
    static std::string score_answer(bool accepted);
    // {"name":...,"score":...,"replay":"<the log in base64>"}: a board place's run log.
    static std::string replay_answer(const std::string& name, int64_t score, std::string_view log_bytes);
    // {"error":"..."}: the sentence the profile screen shows on refusal.
    static std::string error_answer(std::string_view error);
    // {"forgotten":true}
    static std::string forget_answer();

    // --- Answers, the game's side --------------------------------------------------------

    static BoardLoad read_board(const LeaderboardReply& reply);
    static ScoreOutcome read_score(const LeaderboardReply& reply);
    static NameOutcome read_name(const LeaderboardReply& reply);
    // A request to be forgotten: success on 2xx, else the answer's `error` sentence or
    // FORGET_REFUSED_TEXT.
    static NameOutcome read_forget(const LeaderboardReply& reply);
    // A board place's run log: on 2xx a JSON object whose `replay` is canonical base64 of at
    // most MAX_REPLAY_BYTES, with `name` and `score` read like an entry's; otherwise an error
    // (REPLAY_GONE_TEXT for a 404). What the bytes hold is left to the run log's reader.
    static ReplayLoad read_replay(const LeaderboardReply& reply);

    // The outcomes reported at once, inside the call, when nothing was sent.
    static BoardLoad board_not_configured();
    static BoardLoad board_not_started();
    static ScoreOutcome score_not_sent();
    static NameOutcome name_not_sent();
    static ReplayLoad replay_not_configured();
    static ReplayLoad replay_not_started();

    // An entry whose score some run can make: not a number (read as 0), or 0 to MAX_SCORE.
    static bool is_possible_entry(const nlohmann::json& entry);
    // The two members of an entry the game reads (read_board makes its BoardEntry rows with
    // these): `name` as text ("" when it is not text) and `score` truncated to a whole number
    // (0 when it is not a number or the entry is not an object).
    static std::string entry_name(const nlohmann::json& entry);
    static int64_t entry_score(const nlohmann::json& entry);
};

}  // namespace glimdrop
