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
    std::unordered_set<std::string> taken;
    for (const NameRow& row : rows) {
        const PlayerName name = PlayerName::check(row.name);
        if (name.valid && !name.reserved && taken.insert(name.key).second) {
            changes.push_back({row.player_key, name.display, name.key});
        } else {
            const std::string stand_in = "Player " + row.player_key.substr(0, 13);
            changes.push_back({row.player_key, stand_in, stand_in_key(stand_in)});
        }
    }
    return changes;
}

}  // namespace glimdrop
