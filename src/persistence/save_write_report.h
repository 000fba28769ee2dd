#pragma once

#include <string>

namespace glimdrop {

// A change in whether the record reaches the disk: the first failed write of a failing
// streak, or the first write that works again after one. Writes in between, failing or
// working like the one before them, make no report.
struct SaveWriteReport {
    bool saving = true;  // false: writes have started failing; true: saving works again
    std::string reason;  // why a write failed, in plain words ("" when saving works)

    // The reason a write failed with this errno value, in words a player understands.
    static std::string reason_for_error(int error_number);
};

}  // namespace glimdrop
