// The leaderboard client against a server that misbehaves: it closes or resets the connection
// without a word, never answers, answers for ever or a byte at a time. Every request reaches it
// once, and every one ends in the outcome of a request that got no answer.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "leaderboard_test_client.h"
#include "test_http_server.h"
#include "wait_until.h"

namespace glimdrop {
namespace {

using nlohmann::json;
using testing::Client;
using testing::NAME;
using testing::SCORE;
using testing::TestHttpServer;
using testing::wait_until;
using P = LeaderboardProtocol;
using namespace std::chrono_literals;

enum class Op { LOAD, SCORE, NAME };
constexpr Op OPS[] = {Op::LOAD, Op::SCORE, Op::NAME};

const char* op_name(Op op) { return op == Op::LOAD ? "load" : op == Op::SCORE ? "score" : "name"; }

void send(Client& client, Op op) {
    if (op == Op::LOAD) client.service.load_daily(20000);
    if (op == Op::SCORE) client.service.submit_normal(20000, SCORE);
    if (op == Op::NAME) client.service.save_player_name(NAME);
}

// The last outcome is the one of a request that got no answer.
void expect_no_answer(const Client& client, Op op, const std::string& what) {
    if (op == Op::LOAD) {
        EXPECT_TRUE(client.loads.back().first.empty()) << what;
        EXPECT_EQ(client.loads.back().second, P::LOAD_FAILED_TEXT) << what;
    }
    // A score counts as sent only on its success answer.
    if (op == Op::SCORE) {
        EXPECT_EQ(client.scores.back(), std::pair(false, false)) << what;
    }
    if (op == Op::NAME) {
        EXPECT_EQ(client.names.back(), std::pair(false, std::string(P::NAME_UNREACHABLE_TEXT))) << what;
    }
}

TEST(LeaderboardLimits, EachRequestReachesTheServerOnceWhenItsConnectionClosesOrResets) {
    TestHttpServer server;
    ASSERT_TRUE(server.start());
    Client client(server.base_url().toStdString());
    const TestHttpServer::Answer closes{200, "", false, true};
    TestHttpServer::Answer resets;
    resets.reset = true;
    for (const auto& [kind, answer] : {std::pair("closed", closes), std::pair("reset", resets)}) {
        for (Op op : OPS) {
            const std::string what = std::string(kind) + " " + op_name(op);
            // Spares: a request sent again would be answered the same way, and counted.
            server.answers.assign(4, answer);
            const size_t before = server.received.size(), outcomes = client.outcomes();
            send(client, op);
            ASSERT_TRUE(client.wait_for(outcomes + 1)) << what;
            expect_no_answer(client, op, what);
            EXPECT_EQ(server.received.size(), before + 1) << what;
        }
    }
    // One more, answered, gives any late second try its turn to arrive first.
    server.answers.assign(1, {200, R"({"accepted":true})"});
    const size_t before = server.received.size();
    client.service.submit_daily(20000, SCORE);
    ASSERT_TRUE(client.wait_for(7));
    EXPECT_EQ(client.scores.back(), std::pair(true, true));
    EXPECT_EQ(server.received.size(), before + 1);
}

TEST(LeaderboardLimits, AnAnswerPastOneMebibyteIsDroppedAsNoAnswer) {
    TestHttpServer server;
    ASSERT_TRUE(server.start());
    Client client(server.base_url().toStdString());
    TestHttpServer::Answer endless;
    endless.endless = true;
    TestHttpServer::Answer announced = endless;
    announced.headers = "Content-Length: 5000000000\r\n";
    for (const auto& [kind, answer] : {std::pair("endless", endless), std::pair("5 GB announced", announced)}) {
        for (Op op : OPS) {
            const std::string what = std::string(kind) + " " + op_name(op);
            server.answers.assign(1, answer);
            server.stream_bytes = 0;
            const size_t outcomes = client.outcomes();
            send(client, op);
            ASSERT_TRUE(client.wait_for(outcomes + 1)) << what;
            expect_no_answer(client, op, what);
            // Given up on soon after the limit: what was written has not gone far past it.
            EXPECT_LT(server.stream_bytes, 8 * QtHttpTransport::MAX_ANSWER_BYTES) << what;
            EXPECT_FALSE(client.service.is_busy()) << what;
        }
    }
    // An answer just within the limit is read as usual.
    std::string board = R"({"entries":[{"name":"a","score":4}],"padding":")";
    board += std::string(size_t(QtHttpTransport::MAX_ANSWER_BYTES) - board.size() - 2, 'x') + "\"}";
    ASSERT_EQ(qint64(board.size()), QtHttpTransport::MAX_ANSWER_BYTES);
    server.answers.assign(1, {200, QByteArray::fromStdString(board)});
    const size_t outcomes = client.outcomes();
    client.service.load_normal(20000);
    ASSERT_TRUE(client.wait_for(outcomes + 1));
    EXPECT_EQ(client.loads.back().second, "");
    ASSERT_EQ(client.loads.back().first.size(), 1u);
}

TEST(LeaderboardLimits, ATransferNotDoneInTimeIsReportedAsNoAnswer) {
    TestHttpServer server;
    ASSERT_TRUE(server.start());
    Client client(server.base_url().toStdString());
    EXPECT_EQ(QtHttpTransport::TIME_LIMIT, 20s);
    client.transport.set_time_limit(200ms);
    TestHttpServer::Answer silent{200, R"({"accepted":true})", true};
    // A byte every few milliseconds: never idle, never done.
    TestHttpServer::Answer trickle;
    trickle.trickle = true;
    for (const auto& [kind, answer] : {std::pair("silent", silent), std::pair("trickle", trickle)}) {
        for (Op op : OPS) {
            const std::string what = std::string(kind) + " " + op_name(op);
            server.answers.assign(1, answer);
            const size_t outcomes = client.outcomes();
            const auto started = std::chrono::steady_clock::now();
            send(client, op);
            ASSERT_TRUE(client.wait_for(outcomes + 1)) << what;
            EXPECT_GE(std::chrono::steady_clock::now() - started, 195ms) << what;
            expect_no_answer(client, op, what);
            EXPECT_FALSE(client.service.is_busy()) << what;
        }
    }
    // The silent server speaks up at last: too late, nothing more is reported.
    server.release_held();
    server.answers.assign(1, {200, R"({"accepted":false})"});
    const size_t outcomes = client.outcomes();
    client.service.submit_daily(20000, SCORE);
    ASSERT_TRUE(client.wait_for(outcomes + 1));
    EXPECT_EQ(client.outcomes(), outcomes + 1);
    EXPECT_EQ(client.scores.back(), std::pair(true, false));
    EXPECT_EQ(server.received.size(), 7u);
}

TEST(LeaderboardLimits, AnswersAreReadAsHttpSaysAndABrokenOneIsNoAnswer) {
    struct Case {
        const char* what;
        QByteArray raw;
        bool answered;
        bool accepted = false;
    };
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    const QByteArray too_long_chunks = head + "Transfer-Encoding: chunked\r\n\r\n" +
                                       QByteArray::number(QtHttpTransport::MAX_ANSWER_BYTES / 2, 16) + "\r\n" +
                                       QByteArray(QtHttpTransport::MAX_ANSWER_BYTES / 2, ' ') + "\r\n" +
                                       QByteArray::number(QtHttpTransport::MAX_ANSWER_BYTES / 2 + 1, 16) + "\r\n";
    const std::vector<Case> cases = {
        {"chunked", head + "Transfer-Encoding: chunked\r\n\r\n5;x=1\r\n{\"acc\r\nc\r\nepted\":true}\r\n0\r\n\r\n", true,
         true},
        {"to the end of the connection", head + "\r\n{\"accepted\":true}", true, true},
        {"after a 100 Continue",
         "HTTP/1.1 100 Continue\r\n\r\n" + head + "Content-Length: 17\r\n\r\n{\"accepted\":true}", true, true},
        {"HTTP/1.0", "HTTP/1.0 200 OK\r\nContent-Length: 17\r\n\r\n{\"accepted\":true}", true, true},
        {"no status line", "{\"accepted\":true}\r\n\r\n", false},
        {"not HTTP", "SMTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\n{\"accepted\":true}", false},
        {"shorter than its length", head + "Content-Length: 40\r\n\r\n{\"accepted\":true}", false},
        {"two lengths", head + "Content-Length: 17\r\nContent-Length: 18\r\n\r\n{\"accepted\":true}", false},
        {"chunks cut short", head + "Transfer-Encoding: chunked\r\n\r\n20\r\n{\"accepted\":true}", false},
        {"a chunk size that is no number", head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n", false},
        {"chunks past the limit", too_long_chunks, false},
        {"a head that never ends", "HTTP/1.1 200 OK\r\n" + QByteArray(100 * 1024, 'x'), false},
    };
    TestHttpServer server;
    ASSERT_TRUE(server.start());
    Client client(server.base_url().toStdString());
    for (const Case& c : cases) {
        TestHttpServer::Answer answer;
        answer.raw = c.raw;
        server.answers.assign(1, answer);
        const size_t outcomes = client.outcomes();
        client.service.submit_normal(20000, SCORE);
        ASSERT_TRUE(client.wait_for(outcomes + 1)) << c.what;
        EXPECT_EQ(client.scores.back(), std::pair(c.answered, c.accepted)) << c.what;
    }
}

}  // namespace
}  // namespace glimdrop
