// The client's rules over a transport that the test drives by hand: where requests go, that
// only the latest request can report, and what comes at once when nothing can be sent.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "network/leaderboard_protocol.h"
#include "network/leaderboard_service.h"

namespace glimdrop {
namespace {

using nlohmann::json;

// Keeps every request and its completion; refuses to start when told to. It also hands back
// completions of cancelled requests on demand, as a careless transport might.
class HandTransport : public HttpTransport {
public:
    // Grows in step with completions, so one index names a request and its completion in both
    // lists. A refused start adds to neither.
    std::vector<HttpRequest> requests;
    std::vector<Completion> completions;
    // Counts calls only. Cancelling removes no stored completion, which is why a test can still
    // answer a cancelled request.
    int cancels = 0;
    bool refuse = false;

    // On refusal the completion is dropped without being called, so any report the test then sees
    // came from the service itself.
    bool start(const HttpRequest& request, Completion done) override {
        if (refuse) return false;
        requests.push_back(request);
        completions.push_back(std::move(done));
        return true;
    }
    void cancel() override { ++cancels; }
    // The completion stays in the list after it runs, so a test can answer the same index twice.
    // An index with no request throws out_of_range.
    void answer(size_t index, int64_t status, const std::string& body) {
        completions.at(index)(HttpResult{true, status, body});
    }
};

struct ServiceTest : ::testing::Test {
    HandTransport transport;
    LeaderboardService service;
    std::string setting = "https://scores.example/glimdrop-leaderboard/";
    std::vector<std::string> notices;

    // All three callbacks append to one list, so a single comparison checks which reports came, in
    // what order and how many. Each bool prints as 0 or 1: a failed, unaccepted score reads
    // "score:00".
    ServiceTest() {
        service.leaderboard_loaded = [this](const std::vector<BoardEntry>& entries, const std::string& error) {
            notices.push_back("loaded:" + std::to_string(entries.size()) + ":" + error);
        };
        service.score_submitted = [this](bool success, bool accepted) {
            notices.push_back("score:" + std::to_string(success) + std::to_string(accepted));
        };
        service.player_name_saved = [this](bool success, const std::string& error) {
            notices.push_back("name:" + std::to_string(success) + ":" + error);
        };
        service.attach(&transport, [this] { return setting; });
    }
};

TEST_F(ServiceTest, RequestsGoBelowTheBaseUrlWithTheirHeaders) {
    // The slash that ends the setting is gone here, so joining a path such as /normal/20001 gives
    // no double slash.
    EXPECT_EQ(service.base_url(), "https://scores.example/glimdrop-leaderboard");
    service.load_normal(20001);
    service.submit_daily(20002, json{{"score", 5}});
    service.save_player_name(NamePayload{"0123456789abcdef", "Nova"});
    // Stops the test here if a request is missing, since the lines below index the list unchecked.
    ASSERT_EQ(transport.requests.size(), 3u);
    EXPECT_EQ(transport.requests[0].method, "GET");
    EXPECT_EQ(transport.requests[0].url, "https://scores.example/glimdrop-leaderboard/normal/20001");
    EXPECT_EQ(transport.requests[0].headers,
              (std::vector<std::pair<std::string, std::string>>{{"Accept", "application/json"}}));
    EXPECT_EQ(transport.requests[0].body, "");
    EXPECT_EQ(transport.requests[1].url, "https://scores.example/glimdrop-leaderboard/daily/20002");
    EXPECT_EQ(transport.requests[1].headers,
              (std::vector<std::pair<std::string, std::string>>{{"Accept", "application/json"},
                                                                {"Content-Type", "application/json"}}));
    EXPECT_EQ(transport.requests[1].body, R"({"score":5})");
    EXPECT_EQ(transport.requests[2].url, "https://scores.example/glimdrop-leaderboard/profile");
    // nlohmann::json keeps object keys sorted, so name comes before player_id although the payload
    // was filled with the id first.
    EXPECT_EQ(transport.requests[2].body, R"({"name":"Nova","player_id":"0123456789abcdef"})");
}

TEST_F(ServiceTest, OnlyTheLatestRequestReports) {
    service.submit_normal(1, json::object());
    EXPECT_TRUE(service.is_busy());
    service.load_daily(1);
    EXPECT_GE(transport.cancels, 2);  // each request first cancels the one before
    // The abandoned send's completion is dropped even if the transport calls it.
    transport.answer(0, 200, R"({"accepted":true})");
    EXPECT_TRUE(notices.empty());
    transport.answer(1, 200, R"([{"score":1}])");
    EXPECT_EQ(notices, (std::vector<std::string>{"loaded:1:"}));
    EXPECT_FALSE(service.is_busy());
    // A completion comes once.
    transport.answer(1, 200, R"([{"score":1}])");
    // The second answer carried the same valid body, so a count still at one shows it was dropped
    // for being a repeat and not for its content.
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(ServiceTest, ARequestCannotBeStartedReportsAtOnce) {
    transport.refuse = true;
    service.load_daily(1);
    service.submit_normal(1, json::object());
    service.save_player_name(NamePayload{});
    // These notices arrived during the three calls themselves, as nothing was ever answered. A
    // score failure carries no text, only its two flags.
    EXPECT_EQ(notices,
              (std::vector<std::string>{"loaded:0:Could not contact the leaderboard.", "score:00",
                                        "name:0:Could not contact the leaderboard. Try again when you are online."}));
    EXPECT_FALSE(service.is_busy());

    // Without a transport at all, the same.
    LeaderboardService lone;
    bool reported = false;
    // The flag turns true only if the callback runs and success is false, so one check covers
    // both.
    lone.score_submitted = [&reported](bool success, bool) { reported = !success; };
    lone.submit_normal(1, json::object());
    EXPECT_TRUE(reported);
}

TEST(LeaderboardServiceConfiguration, EmptyBaseUrlIsReadAgainBeforeEachRequest) {
    HandTransport transport;
    LeaderboardService service("");
    std::string setting = "  ";
    std::vector<std::string> errors;
    service.leaderboard_loaded = [&errors](const std::vector<BoardEntry>&, const std::string& error) { errors.push_back(error); };
    // The lambda holds a reference, so assigning to setting later changes what the service reads
    // without a second attach.
    service.attach(&transport, [&setting] { return setting; });
    EXPECT_FALSE(service.is_configured());
    service.load_daily(4);
    EXPECT_EQ(errors, (std::vector<std::string>{"Leaderboard server is not connected yet."}));
    // The error came without the transport being asked: a setting of blanks alone counts as not
    // configured.
    EXPECT_TRUE(transport.requests.empty());

    setting = "http://127.0.0.1:9/board/";
    EXPECT_TRUE(service.is_configured());
    EXPECT_EQ(service.base_url(), "http://127.0.0.1:9/board");
    service.load_daily(4);
    ASSERT_EQ(transport.requests.size(), 1u);
    EXPECT_EQ(transport.requests[0].url, "http://127.0.0.1:9/board/daily/4");

    // The default names a reserved host under the game's own path.
    LeaderboardService standard;
    // An empty function is given in place of a setting reader, so the default address is used.
    standard.attach(&transport, {});
    EXPECT_EQ(standard.base_url(), "https://leaderboard.glimdrop.example/glimdrop-leaderboard");
}

// The transport is declared outside the inner block because it must outlive the service, whose
// destructor still calls it.
TEST(LeaderboardServiceLifetime, ARequestInFlightIsCancelledWithTheClient) {
    HandTransport transport;
    {
        LeaderboardService service;
        service.attach(&transport, {});
        service.load_daily(1);
        // Starting a request also cancels, so the count is cleared here. The one cancel seen after
        // the block then belongs to the destructor.
        transport.cancels = 0;
    }
    EXPECT_EQ(transport.cancels, 1);
}

}  // namespace
}  // namespace glimdrop
