#pragma once

#include <string>

namespace glimdrop {

// A display name as the server checks it: trimmed, within NameRules, no two spaces in a row,
// none of the blocked words, and unique by its look-alike skeleton after NFKC case folding, so
// "MrNinja", "MRNINJA", its full-width spelling and "MrNinjа" with a Cyrillic "а" are one name.
// Folding first hides the look-alikes that live in the capitals ("AIice" with a capital I for
// "Alice", Greek "ΚΑΤΕ" for "KATE" or "Kate"), so two more skeletons must be unique too: of the
// name as it is shown, and of the name in capitals. Each is compared only with its own kind, so
// the chain "Ian" looks like "lan", which is "Lan" in another case, does not make Ian and Lan one.
struct PlayerName {
    bool valid = false;
    std::string error;      // a sentence for the player when not valid
    std::string display;    // the trimmed name as typed
    std::string key;        // the skeleton of the folded form, which must be unique
    std::string shown_key;  // the skeleton of the name as shown (NFKC, case kept), unique too
    std::string capitals_key;  // the skeleton of the name in capitals, unique too
    bool reserved = false;  // looks like a stand-in ("Player 1a2b"): valid to show, never to claim

    static constexpr int MIN_LENGTH = 2;   // as LeaderboardProtocol::NAME_MIN_CHARS
    static constexpr int MAX_LENGTH = 20;  // as LeaderboardProtocol::NAME_MAX_CHARS

    static PlayerName check(const std::string& utf8);

    // What a store keeps unique: the three keys in one text, each part indexed on its own.
    std::string store_key() const;
    // Whether the two names may not both be held: one of their keys is the same.
    bool clashes_with(const PlayerName& other) const;

    static constexpr char SHOWN_SEPARATOR = '\x1f';     // after `key`, before `shown_key`
    static constexpr char CAPITALS_SEPARATOR = '\x1e';  // after `shown_key`, before `capitals_key`
};

// The name shown for a player who has none of their own: "Player " and four characters of the
// hash of their id. No one can register a name of that form.
std::string stand_in_name(const std::string& player_key);

}  // namespace glimdrop
