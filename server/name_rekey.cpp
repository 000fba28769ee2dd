#include "name_rekey.h"

#include <unordered_set>

#include "player_name.h"

namespace glimdrop {

std::string stand_in_key(const std::string& stand_in) {
    std::string key = "\x01";
    for (const char c : stand_in) key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return key;
}

std::vector<NameChange> rekey_names(const std::vector<NameRow>& rows) {
    std::vector<NameChange> changes;
    // Each kind of key apart: a folded key never meets one as shown.
    std::unordered_set<std::string> folded, shown, capitals;
    for (const NameRow& row : rows) {
        const PlayerName name = PlayerName::check(row.name);
        const bool free = name.valid && !name.reserved && !folded.count(name.key) && !shown.count(name.shown_key) &&
                          !capitals.count(name.capitals_key);
        if (free) {
            folded.insert(name.key);
            shown.insert(name.shown_key);
            capitals.insert(name.capitals_key);
            changes.push_back({row.player_key, name.display, name.store_key()});
        } else if (row.player_key.rfind(HELD_NAME_PREFIX, 0) == 0) {
            // A held name that now looks like another's keeps its row, so the operator can
            // still release it, but claims nothing: the name it looks like is taken anyway.
            changes.push_back({row.player_key, row.name, "\x01" + row.player_key});
        } else {
            const std::string stand_in = "Player " + row.player_key.substr(0, 13);
            changes.push_back({row.player_key, stand_in, stand_in_key(stand_in)});
        }
    }
    return changes;
}

}  // namespace glimdrop
