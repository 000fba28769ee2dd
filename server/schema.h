#pragma once

#include <string>
#include <vector>

namespace glimdrop {

// The store's schema, one step per version. Both stores apply the steps they have not yet
// applied, in order, inside one transaction, and record the version they reached.
// The SQL is the same on both stores, apart from what `postgres` changes.
struct SchemaStep {
    int version;
    std::vector<std::string> statements;
};

std::vector<SchemaStep> schema_steps(bool postgres);

}  // namespace glimdrop
