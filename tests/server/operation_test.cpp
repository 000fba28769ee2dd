// Running the server: HTTPS with a generated certificate, the plain-HTTP rule, the write limit
// and the proxy's client address, and SIGTERM draining what is in flight.
#include <signal.h>

#include <sqlite3.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <cstdlib>

#include "schema.h"
#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

namespace asio = boost::asio;

using nlohmann::json;

// A self-signed certificate for localhost and 127.0.0.1, made by the openssl tool.
bool make_certificate(const std::filesystem::path& folder) {
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost"
        " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
        (folder / "key.pem").string() + "' -out '" + (folder / "cert.pem").string() + "' >/dev/null 2>&1";
    // The tool's output is discarded, so the exit status is the one sign of failure. A machine
    // without openssl also gives a nonzero status here, and the caller's ASSERT then stops the
    // test.
    return std::system(command.c_str()) == 0;
}

TEST(ServerOperation, ServesHttpsWithTheGivenCertificate) {
    TempFolder certs;
    ASSERT_TRUE(make_certificate(certs.path()));
    ServerUnderTest server("sqlite", {"--tls-cert", (certs.path() / "cert.pem").string(), "--tls-key",
                                      (certs.path() / "key.pem").string()});
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    EXPECT_NE(server.process().stderr_text().find("https://"), std::string::npos);
    // No system authority vouches for a self-signed certificate, so the client is handed the same
    // cert.pem the server presents.
    TestClient client(server.port(), (certs.path() / "cert.pem").string());
    EXPECT_EQ(client.post(board_path("daily", utc_today()), score_body(player_id(1), "Secure", 700, true)).status,
              200u);
    // Both sides are parsed JSON: key order and spacing in the answer do not matter, but a
    // missing, extra or changed field fails.
    EXPECT_EQ(client.get(board_path("daily", utc_today())).json(),
              json::parse(R"({"entries":[{"name":"Secure","score":700,"verified":false,"replay":false}]})"));
    // Plain HTTP on the TLS port gets no answer, and the server goes on.
    EXPECT_EQ(raw_exchange(server.port(), "GET /health HTTP/1.1\r\nHost: x\r\n\r\n").rfind("HTTP/1.1 200", 0),
              std::string::npos);
    EXPECT_EQ(client.get("/health").status, 200u);
}

TEST(ServerOperation, RefusesToStartWrongly) {
    TempFolder folder;
    const std::string store = "sqlite:" + (folder.path() / "b.sqlite3").string();
    struct Case {
        std::vector<std::string> args;
        // In the cases below, 2 goes with arguments refused for what they say, and 1 with a
        // certificate, store or word list that cannot be opened or read.
        int code;
        const char* says;
    } cases[] = {
        {{"--listen", "0.0.0.0:0", "--store", store}, 2, "refusing plain HTTP"},
        {{"--listen", "127.0.0.1:0", "--store", store, "--tls-cert", "/nonexistent/c.pem", "--tls-key",
          "/nonexistent/k.pem"},
         1,
         "cannot read the certificate"},
        {{"--store", "sqlite:/nonexistent/folder/b.sqlite3", "--listen", "127.0.0.1:0"}, 1, "cannot open"},
        {{"--store", "postgresql://nobody@127.0.0.1:1/none", "--listen", "127.0.0.1:0"}, 1, "cannot connect"},
        {{"--write-limit", "many"}, 2, "--write-limit"},
        {{"--require-replay", "maybe"}, 2, "--require-replay takes yes or no"},
        {{"--listen", "127.0.0.1:0", "--store", store, "--word-list", "/nonexistent/words.txt"},
         1,
         "cannot read the word list"},
    };
    for (const Case& c : cases) {
        ServerProcess p(c.args, folder.path() / "log");
        // Port 0 stands for a server that never came to listen. The error text is read after
        // wait() has returned, so the process has finished writing it.
        EXPECT_EQ(p.port(), 0);
        EXPECT_EQ(p.wait(), c.code) << c.says;
        EXPECT_NE(p.stderr_text().find(c.says), std::string::npos) << p.stderr_text();
    }
    ServerProcess help({"--help"}, folder.path() / "help.log");
    EXPECT_EQ(help.wait(), 0);
    // The help text is looked for through access_log(), not in stderr_text() where the refusals
    // above are reported.
    EXPECT_NE(help.access_log().find("--trust-proxy ADDRESS"), std::string::npos);
}

TEST(ServerOperation, ServesTheProtocolUnderTheGivenBasePath) {
    // The base is given with a trailing slash, and the requests below still use single slashes.
    ServerUnderTest server("sqlite", {"--base-path", "/games/glimdrop/"});
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    TestClient client(server.port());
    const std::string day = std::to_string(utc_today());
    EXPECT_EQ(client.post("/games/glimdrop/normal/" + day, score_body(player_id(1), "Based", 10, false)).status, 200u);
    EXPECT_EQ(client.get("/games/glimdrop/normal/" + day).json()["entries"].size(), 1u);
    EXPECT_EQ(client.get("/games/glimdrop/health").status, 200u);
    // The given base replaces the usual one: the path the other tests post to is unknown to this
    // server.
    EXPECT_EQ(client.get(board_path("normal", utc_today())).status, 404u);
    // The base has to end at a slash. Matching it as a bare text prefix would leave "normal/<day>"
    // here and wrongly find the board.
    EXPECT_EQ(client.get("/games/glimdropnormal/" + day).status, 404u);
}

TEST(ServerOperation, LeavesAStoreOfANewerSchemaAlone) {
    ServerUnderTest server("sqlite");
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    // The first run has created the store and its schema_version table. It is stopped before a
    // second connection edits the file.
    ASSERT_EQ(server.process().kill(SIGTERM), 0);
    // As a later server would leave it.
    const std::string path = server.store().substr(7);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE schema_version SET version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Starting again uses the same store, now marked 99, so this run has to exit with 1 instead of
    // listening.
    server.start();
    EXPECT_EQ(server.process().wait(), 1);
    EXPECT_NE(server.process().stderr_text().find("schema is version 99, newer than this server's (" +
                                                         std::to_string(latest_schema_version()) + ")"),
              std::string::npos)
        << server.process().stderr_text();
}

TEST(ServerOperation, LimitsWritesPerClientAddressAndTrustsOnlyTheGivenProxy) {
    {
        ServerUnderTest server("sqlite", {"--write-limit", "3"});
        ASSERT_TRUE(server.ready()) << server.process().stderr_text();
        TestClient client(server.port());
        const std::string target = board_path("normal", utc_today());
        // Three different players share one client address and use up its limit of 3, so the
        // fourth write is refused although its player has not written before.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(client.post(target, score_body(player_id(i), "Quick", 10 + i, false)).status, 200u);
        }
        const Reply refused = client.post(target, score_body(player_id(9), "Eager", 999, false));
        EXPECT_EQ(refused.status, 429u);
        EXPECT_TRUE(refused.json()["error"].is_string());
        // Claiming a name draws on the same allowance as posting a score.
        EXPECT_EQ(client.post(BASE + "/profile", name_body(player_id(9), "Eager")).status, 429u);
        // Reads are not limited, and the refused write left nothing.
        EXPECT_EQ(client.get(target).json()["entries"].size(), 3u);
        // X-Forwarded-For from a peer that is not trusted changes nothing.
        EXPECT_EQ(client
                      .send(http::verb::post, target, score_body(player_id(9), "Eager", 999, false),
                            {{"X-Forwarded-For", "192.0.2.77"}})
                      .status,
                  429u);
    }
    ServerUnderTest proxied("sqlite", {"--write-limit", "1", "--trust-proxy", "127.0.0.1"});
    ASSERT_TRUE(proxied.ready()) << proxied.process().stderr_text();
    TestClient client(proxied.port());
    const std::string target = board_path("normal", utc_today());
    // Each call passes its own player number, giving names such as "P1x" and "P2x", so a refusal
    // comes from the address and not from a repeated player or name. The calls depend on their
    // order, as each accepted one spends an address.
    auto post_from = [&](const std::string& forwarded, int player) {
        return client
            .send(http::verb::post, target,
                  score_body(player_id(player), "P" + std::to_string(player) + "x", 100, false),
                  {{"X-Forwarded-For", forwarded}})
            .status;
    };
    EXPECT_EQ(post_from("192.0.2.1", 1), 200u);
    EXPECT_EQ(post_from("192.0.2.1", 2), 429u);
    EXPECT_EQ(post_from("192.0.2.2", 3), 200u);
    // The proxy appends the address it saw: that one counts, not what the client claimed.
    EXPECT_EQ(post_from("192.0.2.2, 192.0.2.1", 4), 429u);
    EXPECT_EQ(post_from("192.0.2.1, 192.0.2.3", 5), 200u);
    proxied.process().kill(SIGTERM);
    // The log line starts with the forwarded address, not with the proxy's own 127.0.0.1.
    EXPECT_NE(proxied.process().access_log().find("192.0.2.3 - - ["), std::string::npos);
}

TEST(ServerOperation, SigtermAnswersTheRequestInFlightThenExits) {
    ServerUnderTest server("sqlite");
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    const int64_t today = utc_today();
    asio::io_context ioc;
    // The calls on these sockets are blocking, so the io_context is never run. A failed connect
    // throws and so fails the test.
    auto open = [&] {
        asio::ip::tcp::socket socket(ioc);
        socket.connect({asio::ip::make_address("127.0.0.1"), server.port()});
        set_socket_timeouts(socket.native_handle());
        return socket;
    };
    // Returns once a read reports an error, which includes the peer closing, so calling it also
    // waits for the server to close. The bytes are appended before the error is checked, so none
    // that came with it are lost.
    auto read_to_end = [](asio::ip::tcp::socket& socket) {
        std::string answer;
        char chunk[2048];
        boost::system::error_code ec;
        for (;;) {
            const size_t n = socket.read_some(asio::buffer(chunk), ec);
            answer.append(chunk, n);
            if (ec) return answer;
        }
    };

    // A request half sent when the signal comes: its head is in, its body still to follow.
    asio::ip::tcp::socket in_flight = open();
    const std::string body = score_body(player_id(1), "Finisher", 4321, true);
    // Content-Length announces the whole body while none of it is sent, so the server cannot
    // answer yet and the request stays open across the signal.
    asio::write(in_flight, asio::buffer("POST " + board_path("daily", today) +
                                        " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                                        "Content-Length: " +
                                        std::to_string(body.size()) + "\r\n\r\n"));
    // A connection that has sent nothing. Once a later request is answered, the server has
    // taken both connections in (it accepts in order).
    asio::ip::tcp::socket idle = open();
    TestClient later(server.port());
    ASSERT_EQ(later.get("/health").status, 200u);

    ServerProcess& p = server.process();
    // Sends the bare signal and goes straight on, because the process must still be running for
    // the steps below; its exit is awaited at the end.
    ASSERT_EQ(::kill(p.pid(), SIGTERM), 0);
    // The idle connection is closed: the server is draining. Then the rest of the body.
    EXPECT_EQ(read_to_end(idle), "");
    // Sending the body before the idle connection closed could let the request finish as an
    // ordinary one, and the test would show nothing about draining.
    asio::write(in_flight, asio::buffer(body));
    const std::string answer = read_to_end(in_flight);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    EXPECT_NE(answer.find(R"({"accepted":true,"name":"Finisher"})"), std::string::npos) << answer;
    // Exit code 0 marks a drained stop as a normal end, unlike the 1 and 2 of a refused start.
    EXPECT_EQ(p.wait(), 0) << p.stderr_text();
    EXPECT_NE(p.stderr_text().find("stopped"), std::string::npos);

    // A second run on the same store shows that the score accepted while draining was really kept,
    // not just acknowledged.
    server.start();
    ASSERT_TRUE(server.ready());
    TestClient reader(server.port());
    EXPECT_EQ(reader.get(board_path("daily", today)).json()["entries"][0]["score"], 4321);
}

}  // namespace
}  // namespace glimdrop::testing
