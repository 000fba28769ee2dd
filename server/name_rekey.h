#pragma once

#include <string>
#include <vector>

namespace glimdrop {

// A player's name as a store holds it, and what it becomes under the current name rules.
struct NameRow {
    std::string player_key;
    std::string name;
};

struct NameChange {
    std::string player_key;
    std::string name;
    std::string name_key;
};

// The key that makes a stand-in unique among stand-ins: no real name's key can start with the
// control character in front, so a stand-in never holds a name a player could claim.
std::string stand_in_key(const std::string& stand_in);

// A held name's row: its player key is this and the folded name (see StoreAdmin).
inline constexpr const char* HELD_NAME_PREFIX = "held:";

// Names registered under earlier rules, checked again: each gets the key it has now; a name that
// no longer passes, or whose key an earlier row of `rows` already holds, gives way to a stand-in
// of 13 digits of the player's key (unique for every practical purpose). Rows come in the order
// of their player keys, so players' rows come before held names ("held:..."), which give way by
// keeping their row and claiming nothing.
std::vector<NameChange> rekey_names(const std::vector<NameRow>& rows);

}  // namespace glimdrop
