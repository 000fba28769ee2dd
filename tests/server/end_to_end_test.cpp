// The game's leaderboard client (LeaderboardService over the Qt transport) against the real
// server over HTTPS, with a certificate made here and trusted through glimdrop/leaderboard_ca,
// for every notification and every text that the server's answers lead to.
#include <QCoreApplication>
#include <QSettings>

#include "app/app_options.h"
#include "network/leaderboard_service.h"
#include "platform/qt_http_transport.h"
#include "server_test_support.h"
#include "wait_until.h"

namespace glimdrop::testing {
namespace {

using nlohmann::json;
using P = LeaderboardProtocol;

bool make_certificate(const std::filesystem::path& folder) {
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost"
        " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
        (folder / "key.pem").string() + "' -out '" + (folder / "cert.pem").string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The game's side as the application puts it together: options from the settings, the
// transport trusting the extra certificate, the client and its three notifications.
struct Game {
    std::unique_ptr<QtHttpTransport> transport;
    LeaderboardService service;
    std::vector<std::pair<std::vector<BoardEntry>, std::string>> loads;
    std::vector<std::pair<bool, bool>> scores;
    std::vector<std::pair<bool, std::string>> names;

    explicit Game(const std::string& url) {
        const AppOptions options = AppOptions::parse({"glimdrop"});
        transport = std::make_unique<QtHttpTransport>(options.leaderboard_ca);
        service.leaderboard_loaded = [this](const std::vector<BoardEntry>& e, const std::string& error) {
            loads.emplace_back(e, error);
        };
        service.score_submitted = [this](bool success, bool accepted) { scores.emplace_back(success, accepted); };
        service.player_name_saved = [this](bool success, const std::string& e) { names.emplace_back(success, e); };
        service.attach(transport.get(), [url] { return url; });
    }
    size_t outcomes() const { return loads.size() + scores.size() + names.size(); }
    // Waits for the next notification (on the real socket, with a deadline).
    bool next() {
        const size_t before = outcomes();
        return wait_until([this, before] { return outcomes() > before; }, 30000);
    }
};

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(make_certificate(certs_.path()));
        // The game's settings, in a folder of the test's own.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(certs_.path().string()));
        QCoreApplication::setOrganizationName("Glimdrop");
        QCoreApplication::setApplicationName("Glimdrop");
        qunsetenv("GLIMDROP_LEADERBOARD_CA");
        qunsetenv("GLIMDROP_LEADERBOARD_URL");
        QSettings().setValue("glimdrop/leaderboard_ca", QString::fromStdString((certs_.path() / "cert.pem").string()));
        QSettings().sync();
        server_ = std::make_unique<ServerUnderTest>(
            "sqlite", std::vector<std::string>{"--tls-cert", (certs_.path() / "cert.pem").string(), "--tls-key",
                                               (certs_.path() / "key.pem").string()});
        ASSERT_TRUE(server_->ready()) << server_->process().stderr_text();
        url_ = "https://localhost:" + std::to_string(server_->port()) + BASE + "/";
    }

    TempFolder certs_;
    std::unique_ptr<ServerUnderTest> server_;
    std::string url_;
};

json score(const std::string& id, const std::string& name, int64_t points, bool daily) {
    ScorePayload p{id, name, points, 30, 175, std::nullopt, std::nullopt};
    if (daily) p.featured_found = true;
    return P::score_json(p);
}

TEST_F(EndToEnd, EveryNotificationOverHttpsWithTheTrustedCertificate) {
    Game game(url_);
    const int64_t today = utc_today();
    const std::string me = player_id(1), rival = player_id(2);

    // An empty board loads without an error.
    game.service.load_daily(today);
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.loads.back(), std::make_pair(std::vector<BoardEntry>{}, std::string()));

    // A first score is a new best; a lower one is received but not accepted.
    game.service.submit_daily(today, score(me, "Zoë", 1450, true));
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.scores.back(), std::make_pair(true, true));
    game.service.submit_daily(today, score(me, "Zoë", 900, true));
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.scores.back(), std::make_pair(true, false));
    game.service.submit_normal(today, score(rival, "Rival", 3000, false));
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.scores.back(), std::make_pair(true, true));
    // A score the server refuses (its day is closed) is a failure to the game.
    game.service.submit_normal(today - 5, score(me, "Zoë", 100, false));
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.scores.back(), std::make_pair(false, false));

    // Names: saved, then refused with the server's own sentence when taken or invalid.
    game.service.save_player_name(NamePayload{me, "Swift Otter"});
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.names.back(), std::make_pair(true, std::string()));
    game.service.save_player_name(NamePayload{rival, "SWIFT OTTER"});
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.names.back(), std::make_pair(false, std::string("That name is already taken. Please try another.")));
    game.service.save_player_name(NamePayload{rival, "Sw\xe2\x80\x8bift"});
    ASSERT_TRUE(game.next());
    EXPECT_FALSE(game.names.back().first);
    EXPECT_EQ(game.names.back().second, "Names cannot hold control or invisible characters. Please try another.");

    // The boards show each player's best under their current name.
    game.service.load_daily(today);
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.loads.back().second, "");
    EXPECT_EQ(game.loads.back().first, (std::vector<BoardEntry>{{"Swift Otter", 1450}}));
    game.service.load_normal(today);
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.loads.back().first, (std::vector<BoardEntry>{{"Rival", 3000}}));
    // A board the server will not give is "Could not load today's leaderboard.".
    game.service.load_normal(today + 30);
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.loads.back(), std::make_pair(std::vector<BoardEntry>{}, std::string(P::LOAD_FAILED_TEXT)));

    // With the server gone, no answer at all: each operation's failure.
    ASSERT_EQ(server_->process().kill(SIGTERM), 0);
    game.service.load_daily(today);
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.loads.back(), std::make_pair(std::vector<BoardEntry>{}, std::string(P::LOAD_FAILED_TEXT)));
    game.service.submit_daily(today, score(me, "Zoë", 5000, true));
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.scores.back(), std::make_pair(false, false));
    game.service.save_player_name(NamePayload{me, "Anyone"});
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.names.back(), std::make_pair(false, std::string(P::NAME_UNREACHABLE_TEXT)));
}

TEST_F(EndToEnd, WithoutTheTrustedCertificateNothingIsSentOrShown) {
    QSettings().remove("glimdrop/leaderboard_ca");
    QSettings().sync();
    Game game(url_);
    game.service.submit_daily(utc_today(), score(player_id(1), "Zoë", 1450, true));
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.scores.back(), std::make_pair(false, false));
    game.service.load_daily(utc_today());
    ASSERT_TRUE(game.next());
    EXPECT_EQ(game.loads.back(), std::make_pair(std::vector<BoardEntry>{}, std::string(P::LOAD_FAILED_TEXT)));
    // The refused handshake sent nothing: the board is still empty.
    server_->process().kill(SIGTERM);
    EXPECT_EQ(server_->process().access_log(), "");
}

}  // namespace
}  // namespace glimdrop::testing
