#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glimdrop {

// The command line of glimdrop-leaderboard.
struct ServerOptions {
    std::string host = "127.0.0.1";
    uint16_t port = 8787;  // 0 picks a free port, which the start-up line names
    std::string store = "sqlite:glimdrop-leaderboard.sqlite3";
    std::string base_path = "/glimdrop-leaderboard";
    std::string tls_cert;
    std::string tls_key;
    int64_t write_limit = 30;
    std::string trust_proxy;
    int threads = 4;
    int store_threads = 16;
    int read_threads = 4;
    int64_t board_cache_ms = 1000;
    // /metrics for Prometheus, off unless --metrics-listen is given.
    bool metrics = false;
    std::string metrics_host = "127.0.0.1";
    uint16_t metrics_port = 0;
    // Boards older than this many days are pruned each night; 0 keeps every day.
    int64_t keep_days = 400;
    int64_t store_timeout_ms = 5000;
    int64_t max_connections = 10000;
    // Scores and their run logs.
    bool require_replay = true;
    int verifier_threads = 2;
    int64_t replay_budget_ms = 3000;
    std::string word_list;  // empty: the one this server's package carries

    bool tls() const { return !tls_cert.empty(); }

    // Reads the arguments (without the program name). False with a message in `error`; `help`
    // is set when --help was asked for.
    static bool parse(const std::vector<std::string>& args, ServerOptions& out, bool& help, std::string& error);

    static std::string usage();
};

}  // namespace glimdrop
