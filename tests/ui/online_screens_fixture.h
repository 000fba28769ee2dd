#pragma once

// The real controller and screens joined to the real leaderboard client, which talks over the
// Qt transport to a small server on loopback; what the screens show is read from the scene.
#include <QGraphicsItem>
#include <memory>
#include <string>
#include <vector>

#include "../platform/test_http_server.h"
#include "../platform/wait_until.h"
#include "app/leaderboard_link.h"
#include "game_screen_fixture.h"
#include "network/leaderboard_service.h"
#include "platform/qt_http_transport.h"
#include "ui/button.h"
#include "ui/label.h"

namespace glimdrop::test {

struct OnlineScreensFixture : GameScreenFixture {
    glimdrop::testing::TestHttpServer server;
    QtHttpTransport transport;
    std::unique_ptr<LeaderboardService> service;
    std::unique_ptr<LeaderboardLink> link;

    // `setting`: the leaderboard's base URL; by default the loopback server. `default_url` ""
    // makes a build without a default server.
    explicit OnlineScreensFixture(const std::string& setting = "",
                                  std::string default_url = std::string(LeaderboardService::DEFAULT_BASE_URL)) {
        EXPECT_TRUE(server.start());
        const std::string url = setting.empty() && !default_url.empty() ? server.base_url().toStdString() : setting;
        service = std::make_unique<LeaderboardService>(std::move(default_url));
        service->attach(&transport, [url] { return url; });
        link = std::make_unique<LeaderboardLink>(*game, *service);
    }
    ~OnlineScreensFixture() {
        link.reset();
        service.reset();
    }

    // Waits until the client has nothing in flight (its answer, if any, has been handled).
    bool settle() {
        return glimdrop::testing::wait_until([this] { return !service->is_busy(); });
    }
    bool wait_for_requests(size_t count) {
        return glimdrop::testing::wait_until([this, count] { return server.received.size() >= count; });
    }

    // `item` if it is a label, and every label under it, in the order they were laid out.
    static std::vector<Label*> labels_under(QGraphicsItem* item) {
        std::vector<Label*> out;
        if (auto* label = dynamic_cast<Label*>(item)) out.push_back(label);
        for (QGraphicsItem* child : item->childItems())
            for (Label* inner : labels_under(child)) out.push_back(inner);
        return out;
    }
    static QStringList texts_under(QGraphicsItem* item) {
        QStringList out;
        for (Label* label : labels_under(item))
            if (label->isVisible()) out << label->text();
        return out;
    }
};

}  // namespace glimdrop::test
