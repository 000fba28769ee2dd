/*
 * Turns the command line into a ServerOptions, or into one sentence saying what is wrong with it.
 * The arguments are read left to right as pairs of a name and a value; each value is checked by
 * the small helpers here before it is stored, and a repeated option keeps its last value. Rules
 * that join several options, such as the need for TLS outside loopback, are tested after the loop,
 * because options may come in any order. The usage text is kept by hand beside all this.
 */
#include "server_options.h"

#include <boost/asio/ip/address.hpp>
#include <charconv>

#include "store_pool.h"

namespace glimdrop {

namespace {

// Takes the whole text or nothing: from_chars skips no spaces and accepts no plus sign, so " 5",
// "+5" and an empty text fail, and "30x" fails because reading stops before the end. A number too
// large for int64_t fails through `ec`. `out` may already hold a value that is out of range when
// this returns false, so callers use it only after true.
bool parse_number(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= low && out <= high;
}

bool is_loopback(const std::string& host) {
    if (host == "localhost") return true;
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(host, ec);
    return !ec && address.is_loopback();
}

// Splits HOST:PORT and checks both halves. `host`, and even `port`, can be changed before a later
// check fails, so after false neither is to be used.
bool split_listen(const std::string& text, std::string& host, uint16_t& port) {
    // The last colon is the separator, because an IPv6 address has colons of its own: "[::1]:8787"
    // gives "[::1]" and "8787". A text that starts with its only colon has no host and is refused.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    // The brackets only set an IPv6 address apart from its port; make_address wants "::1", not
    // "[::1]".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    int64_t p = 0;
    if (!parse_number(text.substr(colon + 1), 0, 65535, p)) return false;
    // The range check above makes the narrowing lossless; 0 is let through, for a port picked by
    // the system.
    port = static_cast<uint16_t>(p);
    boost::system::error_code ec;
    boost::asio::ip::make_address(host, ec);
    return !ec || host == "localhost";
}

}  // namespace

// The defaults and ranges in this text are typed out a second time: the defaults stand in
// ServerOptions and the ranges in parse(), so a change to either has to be made here too.
std::string ServerOptions::usage() {
    return "Usage: glimdrop-leaderboard [options]\n"
           "Serves Glimdrop's online boards (daily and normal, per day) and players' unique names.\n"
           "\n"
           "  --listen HOST:PORT     address to listen on (default 127.0.0.1:8787; port 0 picks a\n"
           "                         free one). Plain HTTP only on a loopback address; any other\n"
           "                         address needs --tls-cert and --tls-key.\n"
           "  --store WHERE          sqlite:PATH (the default, sqlite:glimdrop-leaderboard.sqlite3)\n"
           "                         or postgresql://USER@HOST:PORT/DATABASE (several servers may\n"
           "                         share one PostgreSQL database)\n"
           "  --base-path PATH       where the protocol lives (default /glimdrop-leaderboard)\n"
           "  --tls-cert FILE        certificate chain in PEM, for HTTPS\n"
           "  --tls-key FILE         its private key in PEM\n"
           "  --write-limit N        score and name writes a minute per client address (an IPv6\n"
           "                         one by its /64), 0 to 100000 (default 30; 0 turns the limit\n"
           "                         off); more are answered 429. On PostgreSQL every server on\n"
           "                         the database shares the count.\n"
           "  --trust-proxy ADDRESS  take the client's address from X-Forwarded-For, only for\n"
           "                         requests that come from this address (a load balancer)\n"
           "  --threads N            threads reading and writing the connections, 1 to 64 (default 4)\n"
           "  --store-threads N      threads (each with its own store connection) that wait on the\n"
           "                         store for the requests, 1 to 256 (default 16)\n"
           "  --read-threads N       threads (each with its own store connection) that serve board\n"
           "                         and run-log reads, apart from the writes, so that a read never\n"
           "                         waits behind them, 1 to 256 (default 4)\n"
           "  --board-cache-ms N     how long a board read is reused, 0 to 60000 ms (default 1000;\n"
           "                         0 turns it off). A write through this server refreshes its\n"
           "                         boards at once; other servers on the same store see it after\n"
           "                         at most this long.\n"
           "  --metrics-listen [HOST:]PORT\n"
           "                         serve /metrics in the Prometheus text format there, in plain\n"
           "                         HTTP (HOST defaults to 127.0.0.1; off unless given)\n"
           "  --keep-days N          prune the scores of boards more than N days old, in small\n"
           "                         batches, at start-up and at 04:00 UTC each day (default 400;\n"
           "                         0 keeps every day)\n"
           "  --store-timeout-ms N   the longest a PostgreSQL statement, or connecting, may take,\n"
           "                         100 to 600000 ms (default 5000); past it the request is\n"
           "                         answered 503 and the connection made again\n"
           "  --max-connections N    connections open at once, 1 to 1000000 (default 10000); past\n"
           "                         it a new connection is closed at once. The descriptor limit\n"
           "                         (ulimit -n, LimitNOFILE) must be above it.\n"
           "  --require-replay yes|no  yes (the default): a score is taken only with its run log,\n"
           "                         which is replayed and must give that score; no: a score\n"
           "                         without one is taken too, and shown unverified\n"
           "  --verifier-threads N   threads that replay run logs, 1 to 256 (default 2)\n"
           "  --replay-budget-ms N   processor time one log's replay may take, 1 to 600000 ms\n"
           "                         (default 3000); a log that needs more is refused\n"
           "  --word-list FILE       the word list runs are replayed with (default: the one in\n"
           "                         ../share/glimdrop-leaderboard beside the executable)\n"
           "  --help                 this text\n"
           "\n"
           "Each request is logged on standard output in the common log format, written at least\n"
           "once a second and in full on SIGTERM; /health checks the store. SIGTERM finishes the\n"
           "requests in flight and exits.\n"
           "\n"
           "glimdrop-leaderboard admin --help lists the operator's commands (board, remove, rename,\n"
           "forget, backup, ...).\n";
}

// Writes into `out` as it goes, so after false it may hold the options read before the bad one.
// Options not given keep the values `out` came with, which are the defaults for a fresh
// ServerOptions.
bool ServerOptions::parse(const std::vector<std::string>& args, ServerOptions& out, bool& help, std::string& error) {
    help = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Tested before a value is asked for, since this option has none. Returning here skips the
        // arguments after it and the checks after the loop, but a mistake earlier on the line has
        // already been reported.
        if (name == "--help" || name == "-h") {
            help = true;
            return true;
        }
        // The last argument has nothing after it: "--store" alone needs a value, while a stray
        // "foo" is called unknown.
        if (i + 1 >= args.size()) {
            error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name;
            return false;
        }
        // Steps over the value, so the loop's own increment lands on the next name. The value is
        // taken whatever it looks like, even if it starts with dashes.
        const std::string& value = args[++i];
        int64_t number = 0;
        if (name == "--listen") {
            if (!split_listen(value, out.host, out.port)) {
                error = "--listen takes HOST:PORT with an IP address (or localhost) and a port, not " + value;
                return false;
            }
        } else if (name == "--store") {
            // SqlConnection::open sorts the text with this same function, so a value accepted here
            // does not end in its unknown case. The store is not opened yet.
            if (store_kind(value) == StoreKind::unknown) {
                error = "--store takes sqlite:PATH or postgresql://..., not " + value;
                return false;
            }
            out.store = value;
        } else if (name == "--base-path") {
            // Trailing slashes go first, so "/boards//" is kept as "/boards"; the loop leaves a
            // lone "/" for the check below to refuse.
            std::string path = value;
            while (path.size() > 1 && path.back() == '/') path.pop_back();
            // A question mark, hash or space is refused because none of them can stand in the path
            // of a request's target.
            if (path.empty() || path.front() != '/' || path == "/" || path.find_first_of("?# ") != std::string::npos) {
                error = "--base-path takes a path such as /glimdrop-leaderboard";
                return false;
            }
            out.base_path = path;
        } else if (name == "--tls-cert") {
            out.tls_cert = value;
        } else if (name == "--tls-key") {
            out.tls_key = value;
        } else if (name == "--write-limit") {
            if (!parse_number(value, 0, 100000, number)) {
                error = "--write-limit takes a whole number from 0 to 100000";
                return false;
            }
            out.write_limit = number;
        } else if (name == "--trust-proxy") {
            // The overload with an error code reports a bad address instead of throwing. Unlike
            // --listen, this takes no localhost, only a numeric address.
            boost::system::error_code ec;
            boost::asio::ip::make_address(value, ec);
            if (ec) {
                error = "--trust-proxy takes an IP address, not " + value;
                return false;
            }
            out.trust_proxy = value;
        } else if (name == "--store-threads") {
            if (!parse_number(value, 1, 256, number)) {
                error = "--store-threads takes a whole number from 1 to 256";
                return false;
            }
            // The range just checked fits an int, so the cast loses nothing; the other thread
            // counts rely on the same.
            out.store_threads = static_cast<int>(number);
        } else if (name == "--read-threads") {
            if (!parse_number(value, 1, 256, number)) {
                error = "--read-threads takes a whole number from 1 to 256";
                return false;
            }
            out.read_threads = static_cast<int>(number);
        } else if (name == "--board-cache-ms") {
            if (!parse_number(value, 0, 60000, number)) {
                error = "--board-cache-ms takes a whole number from 0 to 60000";
                return false;
            }
            out.board_cache_ms = number;
        } else if (name == "--metrics-listen") {
            const std::string listen = value.find(':') == std::string::npos ? "127.0.0.1:" + value : value;
            if (!split_listen(listen, out.metrics_host, out.metrics_port)) {
                error = "--metrics-listen takes [HOST:]PORT with an IP address (or localhost), not " + value;
                return false;
            }
            // Set only once the address has been accepted; the host and port alone do not turn
            // metrics on.
            out.metrics = true;
        } else if (name == "--keep-days") {
            if (!parse_number(value, 0, 1000000, number)) {
                error = "--keep-days takes a whole number of days from 0 to 1000000";
                return false;
            }
            // 0 is a valid value with its own meaning: Retention::start then starts no thread.
            out.keep_days = number;
        } else if (name == "--store-timeout-ms") {
            if (!parse_number(value, 100, 600000, number)) {
                error = "--store-timeout-ms takes a whole number from 100 to 600000";
                return false;
            }
            out.store_timeout_ms = number;
        } else if (name == "--max-connections") {
            if (!parse_number(value, 1, 1000000, number)) {
                error = "--max-connections takes a whole number from 1 to 1000000";
                return false;
            }
            out.max_connections = number;
        } else if (name == "--require-replay") {
            // Only these two exact words are taken, so "Yes" or "true" is an error and not a
            // silent no.
            if (value != "yes" && value != "no") {
                error = "--require-replay takes yes or no";
                return false;
            }
            out.require_replay = value == "yes";
        } else if (name == "--verifier-threads") {
            if (!parse_number(value, 1, 256, number)) {
                error = "--verifier-threads takes a whole number from 1 to 256";
                return false;
            }
            out.verifier_threads = static_cast<int>(number);
        } else if (name == "--replay-budget-ms") {
            if (!parse_number(value, 1, 600000, number)) {
                error = "--replay-budget-ms takes a whole number from 1 to 600000";
                return false;
            }
            out.replay_budget_ms = number;
        } else if (name == "--word-list") {
            out.word_list = value;
        } else if (name == "--threads") {
            if (!parse_number(value, 1, 64, number)) {
                error = "--threads takes a whole number from 1 to 64";
                return false;
            }
            out.threads = static_cast<int>(number);
        } else {
            error = "unknown option " + name;
            return false;
        }
    }
    // The two differ exactly when one is given without the other; both or neither passes.
    if (out.tls_cert.empty() != out.tls_key.empty()) {
        error = "--tls-cert and --tls-key go together";
        return false;
    }
    if (!out.tls() && !is_loopback(out.host)) {
        error = "refusing plain HTTP on " + out.host +
                ": the players' ids travel in the requests, so any address but loopback needs --tls-cert and "
                "--tls-key";
        return false;
    }
    return true;
}

}  // namespace glimdrop
