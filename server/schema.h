#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glimdrop {

// The store's schema, one step per version. Both stores apply the steps they have not yet
// applied, in order, inside one transaction, and record the version they reached.
// The SQL is the same on both stores, apart from what `postgres` changes.
struct SchemaStep {
    int version;
    std::vector<std::string> statements;
    // After the statements, every claimed name gets the key of today's rules (rekey_names):
    // done by the store in C++, since SQL cannot draw skeletons.
    bool rekey_names = false;
};

std::vector<SchemaStep> schema_steps(bool postgres);

// The parts of `players.name_key` (PlayerName::store_key): the folded key, the key as shown and
// the key in capitals, each as SQL over the column; the last two are NULL for a stand-in's key
// and for a key of the first rules, which has only the folded part.
struct NameKeyParts {
    std::string folded, shown, capitals;
};
NameKeyParts name_key_parts(bool postgres);

// The version the steps reach, and what a server says of a store at a later version (written
// by a newer server): it does not touch it.
int64_t latest_schema_version();
std::string newer_schema_error(int64_t version);

}  // namespace glimdrop
