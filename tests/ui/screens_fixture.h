#pragma once

// The screens around the runs in a real window on the offscreen platform: the controller, its
// router and a canvas view, with ways to find a screen's cards and buttons by their words and
// to press them as a player would (scrolled into sight first).
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <functional>

#include "game_screen_fixture.h"
#include "pointer.h"
#include "ui/button.h"
#include "ui/canvas_view.h"
#include "ui/label.h"
#include "ui/screens/screen_parts.h"
#include "ui/scroll_area.h"

namespace glimdrop::test {

struct ScreensFixture : GameScreenFixture {
    CanvasView view{&scene};
    int quits = 0;

    ScreensFixture() {
        router->attach(&view);
        router->on_quit = [this] { ++quits; };
        view.resize(QSize(360, 750));
        view.show();
        view.refit();
    }
    ~ScreensFixture() { router->attach(nullptr); }

    // Every label on show, in the order the screen laid them (a card's icon, heading, detail).
    QStringList texts() const {
        QStringList out;
        for (Label* label : ScreenParts::labels(router->root()))
            if (label->isVisible() && label->scene() && !label->text().isEmpty()) out << label->text();
        return out;
    }
    bool shows(const QString& text) const { return texts().contains(text); }
    // The button (or card) whose caption, heading or any label reads `text`.
    Button* button(const QString& text) const {
        for (QGraphicsItem* item : scene.items()) {
            auto* b = dynamic_cast<Button*>(item);
            if (!b || !b->isVisible() || !b->scene()) continue;
            if (b->caption() == text) return b;
            for (Label* label : ScreenParts::labels(b))
                if (label->text() == text) return b;
        }
        return nullptr;
    }
    // A press and release in the middle of `b`, after scrolling it into sight, as the window
    // system would send them.
    void click(Button* b) {
        ASSERT_NE(b, nullptr);
        for (QGraphicsItem* up = b->parentItem(); up; up = up->parentItem()) {
            if (auto* area = dynamic_cast<ScrollArea*>(up)) {
                const QRectF in_area = b->mapRectToItem(area, b->boundingRect());
                area->set_scroll(area->scroll() + in_area.center().y() - area->height() / 2.0);
                break;
            }
        }
        const QPointF at = b->mapToScene(QPointF(b->width() / 2.0, b->height() / 2.0));
        test::press(view, at);
        test::release(view, at);
        settle();
    }
    void click(const QString& text) {
        Button* b = button(text);
        ASSERT_NE(b, nullptr) << text.toStdString();
        click(b);
    }
    void key(int k) {
        QTest::keyClick(&view, Qt::Key(k));
        settle();
    }
    // What a screen change left to delete is deleted, as the event loop would.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::string save_text() const {
        QFile file(QString::fromStdString(game->saves.save_file().string()));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll().toStdString();
    }
    nlohmann::json saved() const { return nlohmann::json::parse(save_text(), nullptr, false); }
};

}  // namespace glimdrop::test
