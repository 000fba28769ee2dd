#pragma once

#include <string>

namespace glimdrop {

// A display name as the server checks it: trimmed, within NameRules, no two spaces in a row,
// none of the blocked words, and unique by its look-alike skeleton after NFKC case folding, so
// "MrNinja", "MRNINJA", its full-width spelling and "MrNinjа" with a Cyrillic "а" are one name.
struct PlayerName {
    bool valid = false;
    std::string error;      // a sentence for the player when not valid
    std::string display;    // the trimmed name as typed
    std::string key;        // the skeleton of the folded form, which must be unique
    bool reserved = false;  // looks like a stand-in ("Player 1a2b"): valid to show, never to claim

    static constexpr int MIN_LENGTH = 2;   // as LeaderboardProtocol::NAME_MIN_CHARS
    static constexpr int MAX_LENGTH = 20;  // as LeaderboardProtocol::NAME_MAX_CHARS

    static PlayerName check(const std::string& utf8);
};

// The name shown for a player who has none of their own: "Player " and four characters of the
// hash of their id. No one can register a name of that form.
std::string stand_in_name(const std::string& player_key);

}  // namespace glimdrop
