// /metrics as Prometheus reads it: the server's own process, its answer parsed by Prometheus'
// text parser (python3-prometheus-client), and the counters moving as requests are made.
#include <cstdlib>

#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

using nlohmann::json;

// The test asks for port 0, which lets the system pick a free one, so the real port has to be read
// from the server's log. Returns 0 when the line does not come.
uint16_t metrics_port(ServerProcess& p) {
    const std::string marker = "metrics on http://127.0.0.1:";
    // Waits for the end of the line and not for the marker, since the log may be read while the
    // port is half written.
    if (!p.read_stderr_until("/metrics\n")) return 0;
    const size_t at = p.stderr_text().find(marker);
    // stoi stops at the first character that is no digit, so "43210/metrics" gives 43210.
    return at == std::string::npos ? 0 : static_cast<uint16_t>(std::stoi(p.stderr_text().substr(at + marker.size())));
}

// The samples of one scrape, read by the real parser; null when it refused the text.
json scrape(uint16_t port, const std::filesystem::path& folder) {
    TestClient client(port);
    const Reply reply = client.get("/metrics");
    EXPECT_EQ(reply.status, 200u);
    // Only the start is compared, so a charset may follow the version.
    EXPECT_EQ(reply.content_type.rfind("text/plain; version=0.0.4", 0), 0u) << reply.content_type;
    const auto text = folder / "metrics.txt";
    const auto parsed = folder / "metrics.json";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // Python opens it. A second scrape overwrites both files.
    std::ofstream(text) << reply.body;
    // Debian's own interpreter, which python3-prometheus-client installs into.
    const std::string command = "/usr/bin/python3 '" + std::string(GLIMDROP_TEST_SOURCE_DIR) + "/parse_prometheus.py' '" +
                                text.string() + "' >'" + parsed.string() + "'";
    // ASSERT macros cannot be used in a function that returns a value. The failure is recorded
    // here, and the null tells the caller to stop.
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "the Prometheus parser refused:\n" << reply.body;
        return nullptr;
    }
    std::ifstream in(parsed);
    return json::parse(in, nullptr, false);
}

// A sample that is absent counts as 0, as a labelled counter may not appear before its first
// event. Keys must be spelt exactly as the parser gives them, with labels in order and {} when
// there are none, or they read as 0 too.
double sample(const json& scrape, const std::string& key) {
    const json& samples = scrape["samples"];
    return samples.contains(key) ? samples[key].get<double>() : 0.0;
}

// Scrapes, makes a known set of requests, scrapes again and compares the differences, so counts
// from before the first scrape do not matter.
TEST(Metrics, CountRequestsScoresRefusalsAndConnectionsAsPrometheusReadsThem) {
    ServerUnderTest server("sqlite", {"--metrics-listen", "127.0.0.1:0", "--write-limit", "2"});
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    const uint16_t port = metrics_port(server.process());
    ASSERT_NE(port, 0) << server.process().stderr_text();
    const auto& folder = server.folder().path();

    const json before = scrape(port, folder);
    ASSERT_FALSE(before.is_null());
    // The parser names a counter's family without _total, while its samples keep it.
    EXPECT_EQ(before["types"]["glimdrop_requests"], "counter");
    EXPECT_EQ(before["types"]["glimdrop_request_duration_seconds"], "histogram");
    EXPECT_EQ(before["types"]["glimdrop_open_connections"], "gauge");
    EXPECT_EQ(sample(before, R"(glimdrop_scores_total{outcome="best"})"), 0);

    TestClient client(server.port());
    const int64_t today = utc_today();
    const std::string normal = board_path("normal", today);
    ASSERT_EQ(client.post(normal, score_body(player_id(1), "Metric", 500, false)).status, 200u);
    // A lower score from the same player is still answered 200 and counts as not_best. It is also
    // the second write, which uses up the limit of 2.
    ASSERT_EQ(client.post(normal, score_body(player_id(1), "Metric", 100, false)).status, 200u);
    // The three bad scores are expected to get 400 and not 429, although the limit is already
    // reached: one for its day, one for 40 words in a duration of 1, one for its body.
    EXPECT_EQ(client.post(board_path("normal", today - 5), score_body(player_id(1), "Metric", 9, false)).status,
              400u);
    EXPECT_EQ(client.post(normal, score_body(player_id(2), "Metric", 9, false, 40, 1)).status, 400u);
    EXPECT_EQ(client.post(normal, R"({"player_id":1})").status, 400u);
    // Player 3 has written nothing yet and is refused all the same, so the limit is not counted
    // per player.
    EXPECT_EQ(client.post(normal, score_body(player_id(3), "Late", 9, false)).status, 429u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client.get(normal).status, 200u);
    EXPECT_EQ(client.get("/health").status, 200u);
    EXPECT_EQ(client.get(BASE + "/nothing").status, 404u);
    // A second connection, held open while the scrape is made.
    TestClient other(server.port());
    EXPECT_EQ(other.get("/health").status, 200u);

    const json after = scrape(port, folder);
    ASSERT_FALSE(after.is_null());
    // The expected difference for each key. The six posts split into 2 + 3 + 1 by status, and the
    // +Inf bucket, which takes in any duration, must hold all 6. The one 429 shows in two
    // counters, as a refusal reason and in the write limit's own total.
    struct Moved {
        const char* key;
        double by;
    } moved[] = {
        {R"(glimdrop_requests_total{route="score",status="200"})", 2},
        {R"(glimdrop_requests_total{route="score",status="400"})", 3},
        {R"(glimdrop_requests_total{route="score",status="429"})", 1},
        {R"(glimdrop_requests_total{route="board",status="200"})", 3},
        {R"(glimdrop_requests_total{route="health",status="200"})", 2},
        {R"(glimdrop_requests_total{route="other",status="404"})", 1},
        {R"(glimdrop_request_duration_seconds_count{route="board"})", 3},
        {R"(glimdrop_request_duration_seconds_bucket{le="+Inf",route="score"})", 6},
        {R"(glimdrop_scores_total{outcome="best"})", 1},
        {R"(glimdrop_scores_total{outcome="not_best"})", 1},
        {R"(glimdrop_scores_refused_total{reason="day"})", 1},
        {R"(glimdrop_scores_refused_total{reason="run"})", 1},
        {R"(glimdrop_scores_refused_total{reason="body"})", 1},
        {R"(glimdrop_scores_refused_total{reason="write_limit"})", 1},
        {R"(glimdrop_write_limit_refusals_total{})", 1},
        {R"(glimdrop_store_errors_total{})", 0},
    };
    // Exact comparison of doubles is fine here, since small whole numbers are held exactly.
    for (const Moved& m : moved) EXPECT_EQ(sample(after, m.key) - sample(before, m.key), m.by) << m.key;
    // Both clients are still in scope at the second scrape, hence at least 2.
    EXPECT_GE(sample(after, "glimdrop_open_connections{}"), 2);
    EXPECT_GT(sample(after, R"(glimdrop_request_duration_seconds_sum{route="score"})"), 0);
    // Buckets are cumulative: each at least the one before.
    double last = 0;
    // A bound the server does not use would read as 0 and fail as soon as an earlier bucket has
    // counted something.
    for (double bound : {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1.0, 2.5, 5.0, 10.0}) {
        char le[32];
        // The label must match as text: %.9g writes 0.0025 as "0.0025" but 1.0 as "1" and 10.0 as
        // "10".
        std::snprintf(le, sizeof le, "%.9g", bound);
        const double n = sample(after, std::string(R"(glimdrop_request_duration_seconds_bucket{le=")") + le +
                                           R"(",route="board"})");
        EXPECT_GE(n, last) << le;
        last = n;
    }
    EXPECT_EQ(TestClient(port).get("/other").status, 404u);
}

// Without the option the log must not mention metrics. With an address that cannot be used the
// process must end with status 2 and name the option, and not run on without metrics.
TEST(Metrics, AreOffUnlessAskedForAndRefuseABadAddress) {
    ServerUnderTest plain("sqlite");
    ASSERT_TRUE(plain.ready());
    EXPECT_EQ(plain.process().stderr_text().find("metrics on"), std::string::npos);
    TempFolder folder;
    ServerProcess bad({"--metrics-listen", "nowhere:1", "--store", "sqlite:" + (folder.path() / "b").string()},
                      folder.path() / "log");
    EXPECT_EQ(bad.wait(), 2);
    EXPECT_NE(bad.stderr_text().find("--metrics-listen"), std::string::npos);
}

}  // namespace
}  // namespace glimdrop::testing
