// The leaderboard client over the Qt transport, against a small server on loopback that answers
// with real status codes and bodies, over plain HTTP and over HTTPS with certificates made here.

#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "leaderboard_test_client.h"
#include "network/leaderboard_protocol.h"
#include "network/leaderboard_service.h"
#include "platform/qt_http_transport.h"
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

TEST(LeaderboardClient, SendsEachRequestToItsPathWithItsHeadersAndBody) {
    TestHttpServer server;
    ASSERT_TRUE(server.start());
    // Surrounding spaces and one trailing "/" are not part of the base URL.
    Client client("  " + server.base_url().toStdString() + "/ ");
    client.service.load_daily(20456);
    ASSERT_TRUE(client.wait_for(1));
    client.service.submit_normal(20457, SCORE);
    ASSERT_TRUE(client.wait_for(2));
    client.service.save_player_name(NAME);
    ASSERT_TRUE(client.wait_for(3));

    ASSERT_EQ(server.received.size(), 3u);
    const auto& load = server.received[0];
    EXPECT_EQ(load.method, "GET");
    EXPECT_EQ(load.path, "/glimdrop-leaderboard/daily/20456");
    EXPECT_EQ(load.headers.value("accept"), "application/json");
    EXPECT_TRUE(load.body.isEmpty());

    const auto& score = server.received[1];
    EXPECT_EQ(score.method, "POST");
    EXPECT_EQ(score.path, "/glimdrop-leaderboard/normal/20457");
    EXPECT_EQ(score.headers.value("accept"), "application/json");
    EXPECT_EQ(score.headers.value("content-type"), "application/json");
    EXPECT_EQ(score.body.toStdString(), SCORE.dump());
    EXPECT_TRUE(P::read_score_payload(score.body.toStdString(), false).has_value());

    const auto& name = server.received[2];
    EXPECT_EQ(name.method, "POST");
    EXPECT_EQ(name.path, "/glimdrop-leaderboard/profile");
    EXPECT_EQ(name.headers.value("content-type"), "application/json");
    EXPECT_EQ(json::parse(name.body.toStdString()), (json{{"player_id", "0123456789abcdef"}, {"name", "Swift Otter"}}));
}

TEST(LeaderboardClient, ReadsWhatTheServerAnswers) {
    enum class Op { LOAD, SCORE, NAME };
    struct Case {
        const char* what;
        Op op;
        TestHttpServer::Answer answer;
        // load: the scores and error; score: success and accepted; name: success and error.
        std::vector<int64_t> scores;
        std::string text;
        bool success = false;
        bool accepted = false;
    };
    const std::string load_failed = "Could not load today's leaderboard.";
    const std::string refused = "Could not save that name. Please try another.";
    const std::string unreachable = "Could not reach the leaderboard to save that name. Please try again later.";
    const std::vector<Case> cases = {
        {"board object",
         Op::LOAD,
         {200, R"({"entries":[{"name":"a","score":4},{"name":"b","score":40}]})"},
         {40, 4},
         ""},
        {"bare list", Op::LOAD, {200, R"([{"name":"a","score":4},{"name":"b","score":40}])"}, {40, 4}, ""},
        {"no entries", Op::LOAD, {200, R"({"day":1})"}, {}, ""},
        {"not JSON", Op::LOAD, {200, "<html>"}, {}, ""},
        {"404", Op::LOAD, {404, R"([{"score":1}])"}, {}, load_failed},
        {"500", Op::LOAD, {500, ""}, {}, load_failed},
        {"closed without an answer", Op::LOAD, {200, "", false, true}, {}, load_failed},
        {"new best", Op::SCORE, {200, R"({"accepted":true})"}, {}, "", true, true},
        {"better one there", Op::SCORE, {200, R"({"accepted":false})"}, {}, "", true, false},
        {"empty 200", Op::SCORE, {200, ""}, {}, "", true, false},
        {"500", Op::SCORE, {500, R"({"accepted":true})"}, {}, "", false, true},
        {"closed without an answer", Op::SCORE, {200, "", false, true}, {}, "", false, false},
        {"name saved", Op::NAME, {200, ""}, {}, "", true},
        {"name taken", Op::NAME, {409, R"({"error":"That name is taken."})"}, {}, "That name is taken.", false},
        {"409 without a body", Op::NAME, {409, ""}, {}, refused, false},
        {"closed without an answer", Op::NAME, {200, "", false, true}, {}, unreachable, false},
    };
    TestHttpServer server;
    ASSERT_TRUE(server.start());
    Client client(server.base_url().toStdString());
    for (const Case& c : cases) {
        // Spares for a server that closes without an answer: a transport that tried again
        // would find them, and be counted.
        server.answers.assign(c.answer.drop ? 4 : 1, c.answer);
        const size_t before = client.outcomes(), sent = server.received.size();
        if (c.op == Op::LOAD) client.service.load_normal(20000);
        if (c.op == Op::SCORE) client.service.submit_daily(20000, SCORE);
        if (c.op == Op::NAME) client.service.save_player_name(NAME);
        ASSERT_TRUE(client.wait_for(before + 1)) << c.what;
        EXPECT_EQ(server.received.size(), sent + 1) << c.what;
        if (c.op == Op::LOAD) {
            std::vector<int64_t> scores;
            for (const BoardEntry& entry : client.loads.back().first) scores.push_back(entry.score);
            EXPECT_EQ(scores, c.scores) << c.what;
            EXPECT_EQ(client.loads.back().second, c.text) << c.what;
        } else if (c.op == Op::SCORE) {
            EXPECT_EQ(client.scores.back(), std::pair(c.success, c.accepted)) << c.what;
        } else {
            EXPECT_EQ(client.names.back(), std::pair(c.success, c.text)) << c.what;
        }
    }
    EXPECT_EQ(client.outcomes(), cases.size());
}

TEST(LeaderboardClient, RedirectsAreNotFollowed) {
    // A redirect could lead a send to another host, or to plain HTTP: it counts as a failure.
    TestHttpServer server;
    ASSERT_TRUE(server.start());
    Client client(server.base_url().toStdString());
    for (const QByteArray& status : {QByteArray("301"), QByteArray("307"), QByteArray("308")}) {
        server.answers.push_back(
            {status.toInt(), R"({"accepted":true})", false, false,
             "Location: http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/elsewhere\r\n"});
        const size_t before = client.outcomes();
        client.service.submit_normal(20000, SCORE);
        ASSERT_TRUE(client.wait_for(before + 1));
        EXPECT_EQ(client.scores.back(), std::pair(false, true)) << status.toStdString();
    }
    EXPECT_EQ(server.received.size(), 3u);
    for (const auto& request : server.received) EXPECT_EQ(request.path, "/glimdrop-leaderboard/normal/20000");
}

TEST(LeaderboardClient, ClosedPortIsATransportFailure) {
    std::string url;
    {
        TestHttpServer gone;
        ASSERT_TRUE(gone.start());
        url = gone.base_url().toStdString();
    }
    Client client(url);
    client.service.submit_normal(1, SCORE);
    EXPECT_TRUE(client.scores.empty());  // reported later, by the transport
    ASSERT_TRUE(client.wait_for(1));
    EXPECT_EQ(client.scores.back(), std::pair(false, false));
    client.service.load_daily(1);
    ASSERT_TRUE(client.wait_for(2));
    EXPECT_EQ(client.loads.back().second, "Could not load today's leaderboard.");
}

TEST(LeaderboardClient, RequestAbandonedByTheNextNeverReports) {
    TestHttpServer server;
    ASSERT_TRUE(server.start());
    server.answers.push_back({200, R"({"accepted":true})", true});  // the score: held
    server.answers.push_back({200, R"([{"name":"a","score":9}])"});
    server.answers.push_back({200, R"([])"});
    Client client(server.base_url().toStdString());

    client.service.submit_normal(20000, SCORE);
    ASSERT_TRUE(wait_until([&] { return server.received.size() == 1; }));
    EXPECT_TRUE(client.service.is_busy());
    client.service.load_daily(20000);  // opening a board abandons the send
    EXPECT_TRUE(client.scores.empty());
    ASSERT_TRUE(client.wait_for(1));
    ASSERT_EQ(client.loads.size(), 1u);
    EXPECT_EQ(client.loads[0].second, "");

    // The server answers the abandoned send after all; one more request makes sure anything
    // it could bring has had its turn.
    server.release_held();
    client.service.load_normal(20000);
    ASSERT_TRUE(client.wait_for(2));
    EXPECT_EQ(client.loads.size(), 2u);
    EXPECT_TRUE(client.scores.empty());
    EXPECT_FALSE(client.service.is_busy());
}

TEST(LeaderboardClient, NotConfiguredAndCannotStartReportInsideTheCall) {
    // A build without a default and no setting: not configured.
    Client none("   ", QString(), "");
    EXPECT_FALSE(none.service.is_configured());
    none.service.load_daily(3);
    none.service.submit_normal(3, SCORE);
    none.service.save_player_name(NAME);
    ASSERT_EQ(none.outcomes(), 3u);
    EXPECT_EQ(none.loads[0].second, "Leaderboard server is not connected yet.");
    EXPECT_EQ(none.scores[0], std::pair(false, false));
    EXPECT_EQ(none.names[0],
              std::pair(false, std::string("Could not contact the leaderboard. Try again when you are online.")));

    // Plain HTTP to a host that is not this machine, and URLs that are no URL the game uses.
    for (const std::string url :
         {"http://192.0.2.10/glimdrop-leaderboard", "http://scores.example/glimdrop-leaderboard",
          "http://127.0.0.1.nip.example/x", "http://localhost.example/x", "ftp://127.0.0.1/x", "https:///", "not a url",
          "/glimdrop-leaderboard", "https://user:secret@scores.example/x"}) {
        Client refused(url);
        refused.service.load_daily(3);
        refused.service.submit_daily(3, SCORE);
        refused.service.save_player_name(NAME);
        ASSERT_EQ(refused.outcomes(), 3u) << url;
        EXPECT_EQ(refused.loads[0].second, "Could not contact the leaderboard.") << url;
        EXPECT_EQ(refused.scores[0], std::pair(false, false)) << url;
        EXPECT_EQ(refused.names[0].second, "Could not contact the leaderboard. Try again when you are online.") << url;
        EXPECT_FALSE(refused.service.is_busy()) << url;
    }
}

TEST(LeaderboardClient, PlainHttpOnlyForLoopbackHosts) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://scores.example/glimdrop-leaderboard", true},
        {"HTTPS://scores.example/x", true},
        {"https://192.0.2.10:8443/x", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.5.6.7/x", true},
        {"http://[::1]:8080/x", true},
        {"http://localhost:8080/x", true},
        {"http://LOCALHOST/x", true},
        {"http://192.0.2.10/x", false},
        {"http://[::ffff:192.0.2.10]/x", false},
        {"http://0.0.0.0/x", false},
        {"http://scores.example/x", false},
        {"http://localhost.scores.example/x", false},
        {"ws://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"https:///x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(QtHttpTransport::is_allowed(QUrl(c.url)), c.allowed) << c.url;
}

// A self-signed certificate for 127.0.0.1 and its key, made with openssl in `folder`.
bool make_certificate(const QTemporaryDir& folder, const QString& name) {
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                   folder.filePath(name + ".key"), "-out", folder.filePath(name + ".pem"), "-days", "2", "-subj",
                   "/CN=glimdrop test " + name, "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        ADD_FAILURE() << "openssl: " << openssl.readAll().toStdString();
        return false;
    }
    return true;
}

TEST(LeaderboardClient, SelfSignedServerIsRefusedUnlessItIsTheExtraTrustedCertificate) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(make_certificate(folder, "server"));
    ASSERT_TRUE(make_certificate(folder, "other"));
    TestHttpServer server(folder.filePath("server.pem"), folder.filePath("server.key"));
    ASSERT_TRUE(server.start());
    const std::string url = server.base_url().toStdString();
    server.answers.assign(3, {200, R"({"accepted":true})"});

    struct Case {
        const char* what;
        QString extra_ca;
        bool reaches;
    } cases[] = {
        {"no extra certificate", QString(), false},
        {"another certificate", folder.filePath("other.pem"), false},
        {"a missing file", folder.filePath("missing.pem"), false},
        {"the server's own certificate", folder.filePath("server.pem"), true},
    };
    for (const Case& c : cases) {
        const size_t requests = server.received.size();
        const int failures = server.handshake_failures;
        Client client(url, c.extra_ca);
        EXPECT_EQ(client.transport.ca_error().isEmpty(), c.extra_ca.isEmpty() || QFile::exists(c.extra_ca)) << c.what;
        client.service.submit_normal(20000, SCORE);
        ASSERT_TRUE(client.wait_for(1)) << c.what;
        EXPECT_EQ(client.scores[0], std::pair(c.reaches, c.reaches)) << c.what;
        EXPECT_EQ(server.received.size(), requests + (c.reaches ? 1 : 0)) << c.what;
        if (!c.reaches) {
            // The server saw the handshake fail: nothing was sent in the clear or otherwise.
            EXPECT_TRUE(wait_until([&] { return server.handshake_failures > failures; })) << c.what;
        }
    }
}

}  // namespace
}  // namespace glimdrop
