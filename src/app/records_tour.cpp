#include "app/records_tour.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "app/leaderboard_link.h"
#include "session/game_manager.h"
#include "network/leaderboard_protocol.h"
#include "network/leaderboard_service.h"
#include "platform/http_transport.h"
#include "ui/scene_shot.h"
#include "ui/screen_kit.h"
#include "ui/screens/leaderboard_screen.h"
#include "ui/screens/player_profile_screen.h"
#include "ui/screens/screen_router.h"
#include "ui/text_field.h"

namespace glimdrop {

namespace {

constexpr QSize PORTRAIT(1080, 2250);
constexpr int64_t TOUR_DAY = 20615;  // 2026-06-11

// Takes each request and holds it until the tour answers it.
class HeldTransport : public HttpTransport {
public:
    bool start(const HttpRequest& request, Completion done) override {
        last = request;
        pending = std::move(done);
        return true;
    }
    void cancel() override { pending = nullptr; }
    void answer(int64_t status, const std::string& body) {
        Completion done = std::move(pending);
        pending = nullptr;
        if (done) done({true, status, body});
    }
    HttpRequest last;
    Completion pending;
};

struct Tour {
    QDir out;
    ManualClock clock;
    std::unique_ptr<GameManager> game;
    QGraphicsScene scene{0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT};
    std::unique_ptr<ScreenRouter> screens;
    HeldTransport transport;
    LeaderboardService service;
    std::unique_ptr<LeaderboardLink> link;
    bool ok = true;

    void shot(const QString& name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString path = out.filePath(name + ".png");
        if (!SceneShot::save(scene, PORTRAIT, path)) {
            QTextStream(stderr) << "glimdrop: could not write " << path << "\n";
            ok = false;
        }
    }
    PlayerProfileScreen* profile() const { return screens->current<PlayerProfileScreen>(); }
    void type_name(const QString& name) {
        if (PlayerProfileScreen* p = profile()) p->player_name_input->set_text(name);
    }
};

// Twelve players of a day, sent in no particular order: the client sorts them. The tour's
// player, who chose "Nova Fox Prime" on the profile, is one of them.
std::string twelve_players(bool verified = false) {
    const char* names[] = {"Nova Fox", "Quill",     "Marigold Lane", "Nova Fox Prime", "Bramble Owl",
                           "Juniper",  "Ravi K",    "Otter Pop",     "Saffron",        "Wren",
                           "",         "Ash Harlow"};
    const int64_t scores[] = {4210, 2980, 5620, 1870, 3310, 2405, 960, 1540, 3875, 720, 2150, 1205};
    nlohmann::json entries = nlohmann::json::array();
    for (size_t i = 0; i < 12; ++i) {
        nlohmann::json entry = {{"score", scores[i]}};
        // One player without a name: shown as the game's stand-in name.
        if (*names[i] != '\0') entry["name"] = names[i];
        if (verified) {
            // Most runs replayed and kept; two plain scores of a server that takes them; one
            // whose run was replayed but is no longer kept; the longest name a player can have.
            const bool plain = i == 6 || i == 9;
            entry["verified"] = !plain;
            entry["replay"] = !plain && i != 7;
            if (i == 1) entry["name"] = "Quillon Ashgrove-Lee";
        }
        entries.push_back(entry);
    }
    return nlohmann::json{{"entries", entries}}.dump();
}

void boards(Tour& t, Board mode) {
    GameManager& g = *t.game;
    const std::string_view name = board::name(mode);
    const QString prefix =
        QStringLiteral("leaderboard_%1_").arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    g.show_leaderboard(mode);
    t.shot(prefix + "loading");
    t.transport.answer(200, R"({"entries":[]})");
    t.shot(prefix + "empty");
    g.show_leaderboard(mode);
    t.transport.answer(200, twelve_players());
    t.shot(prefix + "12_entries");
    g.show_leaderboard(mode);
    t.transport.answer(503, "");
    t.shot(prefix + "error");
    // Verified places, and WATCH on those whose run the server keeps: the run on its way, then
    // a run that is no longer there.
    g.show_leaderboard(mode);
    t.transport.answer(200, twelve_players(true));
    t.shot(prefix + "verified");
    if (mode != Board::DAILY) return;
    if (auto* screen = t.screens->current<LeaderboardScreen>()) screen->watch_place(1);
    t.shot(prefix + "watch_loading");
    t.transport.answer(404, LeaderboardProtocol::error_answer("There is no run to watch there."));
    t.shot(prefix + "watch_gone");
}

}  // namespace

bool RecordsTour::run(const QDir& out, const std::function<QString(const QString&)>& asset_path) {
    QTemporaryDir data;
    if (!data.isValid()) return false;
    Tour t;
    t.out = out;
    t.clock.unix_seconds = double(TOUR_DAY) * 86400.0 + 12 * 3600.0;
    t.game =
        std::make_unique<GameManager>(QDir(data.path()).filePath("glimdrop_save.json").toStdString(), "", &t.clock);
    t.screens = std::make_unique<ScreenRouter>(*t.game, t.scene, asset_path);
    t.game->view = t.screens.get();
    t.service.attach(&t.transport,
                     [] { return std::string("https://leaderboard.glimdrop.example/glimdrop-leaderboard"); });
    t.link = std::make_unique<LeaderboardLink>(*t.game, t.service);
    GameManager& g = *t.game;
    g.saves.load_data();
    g.saves.complete_tutorial();
    nlohmann::json& save = g.saves.record_for_fixtures();

    // The top ten: nothing yet; three runs (one of 62:05, one without a word); the older form.
    g.show_scores();
    t.shot("records_empty");
    save["recent_scores"] = nlohmann::json::array({
        {{"score", 4820}, {"longest_word", "STARLIGHT"}, {"words", 41}, {"duration", 3725}},
        {{"score", 1315}, {"longest_word", "ORBIT"}, {"words", 17}, {"duration", 248}},
        {{"score", 60}, {"longest_word", ""}, {"words", 0}, {"duration", 12}},
    });
    g.show_scores();
    t.shot("records_three_entries");
    save["recent_scores"] = nlohmann::json::array({2400, 1730.0, 905});
    g.show_scores();
    t.shot("records_bare_numbers");

    // Achievements: a fresh player, then one some way along (five unlocked, four on the way).
    g.show_achievements();
    t.shot("achievements_locked");
    save["achievement_stats"] = {{"max_word_length", 10}, {"max_combo", 4},         {"bombs_used", 10},
                                 {"freeze_used", 6},      {"best_daily_streak", 3}, {"bronze_medals", 2},
                                 {"silver_medals", 0},    {"gold_medals", 1}};
    g.show_achievements();
    t.shot("achievements_unlocked");

    // The profile and each of its notices.
    g.show_player_profile();
    t.shot("profile_start");
    t.type_name(QStringLiteral("  Q  "));
    if (PlayerProfileScreen* p = t.profile()) p->_save_player_name();
    t.shot("profile_too_short");
    t.type_name(QStringLiteral("Nova Fox"));
    if (PlayerProfileScreen* p = t.profile()) p->_save_player_name();
    t.shot("profile_checking");
    t.transport.answer(409, LeaderboardProtocol::error_answer("That name is already taken."));
    t.shot("profile_refused");
    if (PlayerProfileScreen* p = t.profile()) p->_save_player_name();
    t.transport.answer(500, "");
    t.shot("profile_failed");
    // DELETE MY ONLINE SCORES: the question, then the answer.
    if (PlayerProfileScreen* p = t.profile()) p->_delete_online_scores();
    t.shot("profile_delete_confirm");
    if (PlayerProfileScreen* p = t.profile()) p->_delete_online_scores();
    t.transport.answer(200, LeaderboardProtocol::forget_answer());
    t.shot("profile_deleted");
    t.type_name(QStringLiteral("Nova Fox Prime"));
    if (PlayerProfileScreen* p = t.profile()) p->_save_player_name();
    t.transport.answer(200, "{}");
    t.shot("profile_saved_home");

    boards(t, Board::DAILY);
    boards(t, Board::NORMAL);
    // A build without a leaderboard server.
    t.link.reset();
    g.show_daily_leaderboard();
    t.shot("leaderboard_daily_not_connected");

    g.view = nullptr;
    t.screens.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return t.ok;
}

}  // namespace glimdrop
