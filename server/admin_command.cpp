/*
 * Runs one store command from the command line. run() reads the options, looks the command up in a
 * table, checks the number of arguments and then their values, and only after that opens the
 * store, so a mistake in the command line ends with 2 before the store is touched and a later
 * failure ends with 1. Board listings are formatted here, while the commands that change or copy
 * the store hand their outcome to one shared printer.
 */
#include "admin_command.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iomanip>
#include <ostream>

#include "network/leaderboard_protocol.h"
#include "player_key.h"
#include "store_admin.h"

namespace glimdrop {

namespace {

constexpr int64_t API_BOARD_SIZE = 100;  // as RequestHandler::BOARD_SIZE
// The row limit an export passes to the same board() call that gets API_BOARD_SIZE for a listing.
constexpr int64_t WHOLE_BOARD = 1'000'000'000;

// Accepts text only when the number fills all of it: "12x" stops before the end, "" holds nothing
// and a value beyond int64_t sets ec, so these are refused. A minus sign passes, which is why
// callers check the range themselves. What is in out counts only when the result is true.
bool whole_number(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

struct Command {
    const char* name;
    size_t arguments;
    const char* form;
};

// run() compares the name with these strings again further down, and what no branch takes there
// ends in backup(), so a command added here needs its own branch too.
const Command COMMANDS[] = {
    {"board", 2, "board BOARD DAY"},   {"remove", 3, "remove BOARD DAY RANK"}, {"remove-player", 1, "remove-player NAME"},
    {"rename", 1, "rename NAME"},      {"hold", 1, "hold NAME"},               {"release", 1, "release NAME"},
    {"forget", 1, "forget PLAYER_ID"}, {"export", 2, "export BOARD DAY"},      {"backup", 1, "backup FILE"},
};

int report(const AdminOutcome& outcome, std::ostream& out, std::ostream& err) {
    (outcome.ok ? out : err) << outcome.message << "\n";
    return outcome.ok ? 0 : 1;
}

}  // namespace

std::string AdminCommand::usage() {
    return "Usage: glimdrop-leaderboard admin [--store WHERE] COMMAND ...\n"
           "Acts on the store directly; safe while servers serve it (their board caches show a\n"
           "change within --board-cache-ms).\n"
           "\n"
           "  board BOARD DAY        the board as the API gives it: rank, name and score\n"
           "  remove BOARD DAY RANK  removes the score at that rank\n"
           "  remove-player NAME     removes every score of the player holding NAME\n"
           "  rename NAME            gives that player a stand-in name and holds NAME\n"
           "  hold NAME              keeps NAME from being claimed\n"
           "  release NAME           frees a held NAME\n"
           "  forget PLAYER_ID       deletes everything stored for that player\n"
           "  export BOARD DAY       the whole board as CSV on standard output\n"
           "  backup FILE            a consistent copy of a SQLite store in a new FILE, while it\n"
           "                         serves (for PostgreSQL use pg_dump)\n"
           "\n"
           "BOARD is daily or normal; DAY a day number, a date (2026-12-30), today or yesterday\n"
           "(UTC). --store is as for serving (default sqlite:glimdrop-leaderboard.sqlite3).\n";
}

// Tries the two words first, then a plain number, then a date. "2026-12-30" fails as a number at
// its first dash and is read as a date, giving 20817, the days since 1970-01-01. A negative number
// is refused.
std::optional<int64_t> AdminCommand::read_day(const std::string& text, int64_t today) {
    if (text == "today") return today;
    if (text == "yesterday") return today - 1;
    int64_t n = 0;
    if (whole_number(text, n)) return n >= 0 ? std::optional<int64_t>(n) : std::nullopt;
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The length alone is not enough: "2026-1-2xx" has 10 characters too, but its first x lands in
    // tail, so four fields are read instead of 3.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                           std::chrono::day(static_cast<unsigned>(d))};
    // sscanf only splits the text into numbers; this test is what refuses a day such as
    // 2026-02-30.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count();
}

std::string AdminCommand::date_of(int64_t day) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// For example -x"y becomes "'-x""y", and an empty text becomes a bare pair of quotes. Only the
// first character decides about the '.
std::string AdminCommand::csv_field(const std::string& text) {
    std::string out = "\"";
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) out += '\'';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

int AdminCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const std::function<int64_t()>& today) {
    std::string store = "sqlite:glimdrop-leaderboard.sqlite3";
    size_t at = 0;
    // Options count only before the command: the loop stops at the first argument that does not
    // start with --. If --store is repeated, the last one holds.
    while (at < args.size() && args[at].rfind("--", 0) == 0) {
        if (args[at] == "--help") {
            out << usage();
            return 0;
        }
        if (args[at] != "--store" || at + 1 >= args.size()) {
            err << "glimdrop-leaderboard admin: " << (args[at] == "--store" ? "--store needs a value" : "unknown option " + args[at])
                << "\n(admin --help lists the commands)\n";
            return 2;
        }
        store = args[at + 1];
        at += 2;
    }
    const Command* command = nullptr;
    for (const Command& c : COMMANDS) {
        if (at < args.size() && args[at] == c.name) command = &c;
    }
    if (!command) {
        err << "glimdrop-leaderboard admin: " << (at < args.size() ? "unknown command " + args[at] : "which command?")
            << "\n(admin --help lists the commands)\n";
        return 2;
    }
    // A command was found, so at is a valid index here; the range after it may be empty but not
    // out of bounds.
    const std::vector<std::string> a(args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end());
    // The exact count is what lets the code below read a[0] to a[2] without checking the size
    // again.
    if (a.size() != command->arguments) {
        err << "glimdrop-leaderboard admin: the command is " << command->form << "\n";
        return 2;
    }

    // The board and day, for the commands that name one.
    const std::string name = command->name;
    Board board = Board::DAILY;
    int64_t day = 0;
    if (name == "board" || name == "remove" || name == "export") {
        const std::optional<Board> named = board::named(a[0]);
        if (!named) {
            err << "There is no board " << a[0] << ": the boards are daily and normal.\n";
            return 2;
        }
        board = *named;
        const std::optional<int64_t> d = read_day(a[1], today());
        if (!d) {
            err << a[1] << " is not a day: give its number, a date such as 2026-12-30, today or yesterday.\n";
            return 2;
        }
        day = *d;
    }
    int64_t rank = 0;
    // Only remove has an a[2], so the name is tested before the rank is read.
    if (name == "remove" && (!whole_number(a[2], rank) || rank < 1)) {
        err << a[2] << " is not a rank: ranks are whole numbers from 1.\n";
        return 2;
    }
    if (name == "forget" && !LeaderboardProtocol::is_player_id(a[0])) {
        err << "A player id is 16 lower-case hexadecimal digits, as the game's save file holds it.\n";
        return 2;
    }

    std::string error;
    std::unique_ptr<StoreAdmin> admin = StoreAdmin::open(store, error);
    if (!admin) {
        err << "glimdrop-leaderboard admin: " << error << "\n";
        return 1;
    }

    if (name == "board" || name == "export") {
        // No value means the read failed; an empty board is a value and is listed with 0 entries.
        const auto entries = admin->board(board, day, name == "board" ? API_BOARD_SIZE : WHOLE_BOARD);
        if (!entries) {
            err << "Could not read the board: the store said: " << admin->error() << "\n";
            return 1;
        }
        const std::string title = "the " + std::string(board::name(board)) + " board of day " + std::to_string(day) + " (" + date_of(day) + ")";
        if (name == "export") {
            // The rows below write their columns in this order; change both together.
            out << "rank,name,score,words,duration,featured_found\n";
            for (const RankedEntry& e : *entries) {
                out << e.rank << "," << csv_field(e.name) << "," << e.score << "," << e.words << "," << e.duration
                    << "," << (e.featured_found ? "true" : "false") << "\n";
            }
            err << "Wrote " << entries->size() << (entries->size() == 1 ? " entry" : " entries") << " of " << title
                << ".\n";
            return 0;
        }
        out << title << ": " << entries->size() << (entries->size() == 1 ? " entry" : " entries") << "\n";
        for (const RankedEntry& e : *entries) {
            // A name of 10 bytes gets 14 spaces to fill 24, and one of 24 or more still gets 1, so
            // it does not run into the score. setw holds for one value only, so it is given again
            // for each number.
            out << std::setw(5) << e.rank << "  " << e.name << std::string(e.name.size() < 24 ? 24 - e.name.size() : 1, ' ')
                << std::setw(9) << e.score << "\n";
        }
        return 0;
    }
    if (name == "remove") return report(admin->remove_rank(board, day, rank), out, err);
    if (name == "remove-player") return report(admin->remove_player(a[0]), out, err);
    if (name == "rename") return report(admin->rename(a[0]), out, err);
    if (name == "hold") return report(admin->hold(a[0]), out, err);
    if (name == "release") return report(admin->release(a[0]), out, err);
    // The store is asked by the key player_key() makes of the id, not by the id as typed.
    if (name == "forget") return report(admin->forget(player_key(a[0])), out, err);
    return report(admin->backup(a[0]), out, err);
}

}  // namespace glimdrop
