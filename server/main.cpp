// glimdrop-leaderboard: the game's online boards and names, over HTTP(S).
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "access_log.h"
#include "admin_command.h"
#include "dictionary/asset_locator.h"
#include "dictionary/dictionary_service.h"
#include "http_server.h"
#include "metrics_server.h"
#include "request_handler.h"
#include "retention.h"
#include "server_options.h"
#include "store_jobs.h"
#include "store_pool.h"
#include "verifier_pool.h"
#include "write_limiter.h"

namespace {

// The word list this server's package carries: ../share/glimdrop-leaderboard beside the
// executable (installed, and in the build tree), else the game's assets.
std::filesystem::path packaged_word_list() {
    const std::filesystem::path dir = glimdrop::AssetLocator::executable_dir();
    if (!dir.empty()) {
        const auto beside = (dir / ".." / "share" / "glimdrop-leaderboard" / "en_gb_game.txt").lexically_normal();
        std::error_code error;
        if (std::filesystem::is_regular_file(beside, error)) return beside;
    }
    return glimdrop::AssetLocator::find(glimdrop::DictionaryService::WORD_LIST_ASSET);
}

// Standard output is the access log: the word list's loading line stays out of it.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::close(null);
        }
    }
    ~QuietStdout() {
        std::fflush(stdout);
        if (saved_ >= 0) {
            ::dup2(saved_, STDOUT_FILENO);
            ::close(saved_);
        }
    }

private:
    int saved_ = -1;
};

}  // namespace

// Scores waiting for a verifier thread, per thread; more are answered 503 at once.
constexpr int VERIFIER_WAITING_PER_THREAD = 64;

int main(int argc, char** argv) {
    using namespace glimdrop;
    std::signal(SIGPIPE, SIG_IGN);
    // A file-size limit makes a write fail (and the store say so), never ends the server.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc > 1 && std::string(argv[1]) == "admin") {
        return AdminCommand::run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr,
                                 &RequestHandler::utc_day_now);
    }

    ServerOptions options;
    bool help = false;
    std::string error;
    if (!ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options, help, error)) {
        std::cerr << "glimdrop-leaderboard: " << error << "\n(--help lists the options)\n";
        return 2;
    }
    if (help) {
        std::cout << ServerOptions::usage();
        return 0;
    }

    // One store connection per store thread and per read thread: a request holds one only for
    // its store call.
    std::unique_ptr<StorePool> stores =
        StorePool::open(options.store, options.store_threads, error,
                        std::chrono::milliseconds(options.store_timeout_ms), options.read_threads);
    if (!stores) {
        std::cerr << "glimdrop-leaderboard: " << error << "\n";
        return 1;
    }
    int64_t version = 0;
    {
        auto store = stores->borrow();
        version = store->schema_version();
    }

    // The threads that replay run logs, each with its own copy of the word list.
    const std::filesystem::path word_list =
        options.word_list.empty() ? packaged_word_list() : std::filesystem::path(options.word_list);
    std::unique_ptr<VerifierPool> verifiers;
    {
        QuietStdout quiet;
        verifiers = std::make_unique<VerifierPool>(options.verifier_threads, word_list,
                                                   std::chrono::milliseconds(options.replay_budget_ms),
                                                   VERIFIER_WAITING_PER_THREAD * options.verifier_threads);
        if (!verifiers->ready(error)) {
            std::cerr << "glimdrop-leaderboard: " << error << "\n";
            return 1;
        }
    }

    // Forgetting players and pruning old days go through a connection of their own.
    std::unique_ptr<StoreJobs> jobs = StoreJobs::open(options.store, error);
    if (!jobs) {
        std::cerr << "glimdrop-leaderboard: " << error << "\n";
        return 1;
    }

    WriteLimiter limiter(options.write_limit);
    // Several servers share one PostgreSQL database, and so the limit; SQLite has one server.
    if (store_kind(options.store) == StoreKind::postgres) limiter.share_through(*stores);
    BoardCache cache(std::chrono::milliseconds(options.board_cache_ms));
    RequestHandler handler(options.base_path, *stores, limiter, cache, &RequestHandler::utc_day_now);
    handler.set_require_replay(options.require_replay);
    handler.set_jobs(jobs.get());
    AccessLog log(true);
    HttpServer server(options, handler, log);
    server.set_verifiers(*verifiers);
    if (!server.start(error)) {
        std::cerr << "glimdrop-leaderboard: " << error << "\n";
        return 1;
    }
    Metrics metrics(options.base_path);
    MetricsServer metrics_server(metrics);
    if (options.metrics) {
        handler.set_metrics(&metrics);
        server.set_metrics(metrics);
        if (!metrics_server.start(options.metrics_host, options.metrics_port, error)) {
            std::cerr << "glimdrop-leaderboard: " << error << "\n";
            return 1;
        }
    }
    const std::string host = options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
    std::cerr << "glimdrop-leaderboard listening on " << (options.tls() ? "https://" : "http://") << host << ":"
              << server.port() << options.base_path
              << " (store: " << (store_kind(options.store) == StoreKind::sqlite ? "sqlite" : "postgresql")
              << ", schema version " << version << ", run logs " << (options.require_replay ? "required" : "optional")
              << ")" << std::endl;
    if (options.metrics) {
        const std::string& h = options.metrics_host;
        std::cerr << "glimdrop-leaderboard metrics on http://" << (h.find(':') != std::string::npos ? "[" + h + "]" : h)
                  << ":" << metrics_server.port() << "/metrics" << std::endl;
    }
    Retention retention(*jobs, options.keep_days, &RequestHandler::utc_day_now);
    retention.start();
    server.run(options.threads, options.store_threads, options.read_threads);
    retention.stop();
    metrics_server.stop();
    std::cerr << "glimdrop-leaderboard stopped" << std::endl;
    return 0;
}
