#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace glimdrop {

// `glimdrop-leaderboard admin [--store WHERE] COMMAND ...`: the operator's commands, acting on
// the store directly and safe while servers serve it. Each says what it did on standard output
// (export writes its CSV there and its summary on standard error) and exits 1 with a sentence
// on standard error when it cannot, 2 when the command line is wrong.
class AdminCommand {
public:
    // `args` follow "admin"; `today` gives the UTC day number.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::function<int64_t()>& today);

    static std::string usage();

    // A day as the operator writes it: its number, a date (2026-12-30), "today" or "yesterday".
    static std::optional<int64_t> read_day(const std::string& text, int64_t today);
    // The date of a day number, 2026-12-30.
    static std::string date_of(int64_t day);
    // One CSV field: quoted, quotes doubled, and a leading = + - @ (which a spreadsheet would
    // run as a formula) written after a ' so the cell stays text.
    static std::string csv_field(const std::string& text);
};

}  // namespace glimdrop
