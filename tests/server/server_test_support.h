#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../dictionary/temp_folder.h"
#include "network/leaderboard_protocol.h"
#include "server_process.h"
#include "test_client.h"

namespace glimdrop::testing {

inline const std::string BASE = "/glimdrop-leaderboard";

inline int64_t utc_today() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
               .count() /
           86400;
}

// The URL of the throwaway PostgreSQL cluster that the test fixture started (postgres_cluster.sh).
inline std::string postgres_cluster_url() {
    const char* file = std::getenv("GLIMDROP_TEST_POSTGRES_URL_FILE");
    if (!file) return {};
    std::ifstream in(file);
    std::string url;
    std::getline(in, url);
    return url;
}

// A fresh, empty store of the kind ("sqlite" or "postgres"): a file in `folder`, or a new
// database in the test cluster. Empty when it cannot be made.
inline std::string fresh_store(const std::string& kind, const TempFolder& folder) {
    if (kind == "sqlite") return "sqlite:" + (folder.path() / "boards.sqlite3").string();
    const std::string cluster = postgres_cluster_url();
    if (cluster.empty()) return {};
    static std::atomic<int> counter{0};
    std::random_device entropy;
    const std::string name = "boards_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
                             std::to_string(entropy() % 100000);
    PGconn* admin = PQconnectdb((cluster + "/postgres").c_str());
    bool ok = PQstatus(admin) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(admin, ("CREATE DATABASE " + name).c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    PQfinish(admin);
    return ok ? cluster + "/" + name : std::string();
}

// A player id of the game's form, different for every n.
inline std::string player_id(uint64_t n) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>((n + 1) * 0x9e3779b97f4a7c15ull));
    return text;
}

inline std::string score_body(const std::string& id, const std::string& name, int64_t score, bool daily,
                              int64_t words = 40, int64_t duration = 170) {
    ScorePayload payload{id, name, score, words, duration, std::nullopt, std::nullopt};
    if (daily) payload.featured_found = true;
    return LeaderboardProtocol::score_body(payload);
}

inline std::string name_body(const std::string& id, const std::string& name) {
    return LeaderboardProtocol::name_body(NamePayload{id, name});
}

// Written out, so that a test may name a board the server does not have.
inline std::string board_path(const std::string& board, int64_t day) {
    return BASE + "/" + board + "/" + std::to_string(day);
}

// A running server on a fresh store of the kind under test.
class ServerUnderTest {
public:
    ServerUnderTest(const std::string& kind, std::vector<std::string> extra = {}) : kind_(kind) {
        store_ = fresh_store(kind, folder_);
        start(std::move(extra));
    }

    // (Re)starts the server on the same store.
    void start(std::vector<std::string> extra = {}) {
        if (extra.empty()) extra = extra_;
        extra_ = extra;
        std::vector<std::string> args = {"--listen", "127.0.0.1:0", "--store", store_};
        bool limit_given = false;
        bool replay_given = false;
        for (const std::string& a : extra) {
            limit_given = limit_given || a == "--write-limit";
            replay_given = replay_given || a == "--require-replay";
        }
        if (!limit_given) args.insert(args.end(), {"--write-limit", "0"});
        // Suites about other things post plain scores; the run logs' own suite asks for them.
        if (!replay_given) args.insert(args.end(), {"--require-replay", "no"});
        // Fewer store connections than a real server keeps: many servers share the test cluster.
        args.insert(args.end(), {"--store-threads", "4"});
        args.insert(args.end(), extra.begin(), extra.end());
        process_ = std::make_unique<ServerProcess>(args, folder_.path() / "access.log");
    }

    ServerProcess& process() { return *process_; }
    uint16_t port() const { return process_->port(); }
    const std::string& store() const { return store_; }
    const TempFolder& folder() const { return folder_; }
    bool ready() const { return !store_.empty() && process_->port() != 0; }

private:
    std::string kind_;
    TempFolder folder_;
    std::string store_;
    std::vector<std::string> extra_;
    std::unique_ptr<ServerProcess> process_;
};

// Both stores run the same suites.
class EachStore : public ::testing::TestWithParam<std::string> {};

inline std::string store_name(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace glimdrop::testing
