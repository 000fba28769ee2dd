/*
 * Keeps a JSON file in step with the scene a player sees, so that a program outside the process
 * can follow the game. A repeating timer calls write_if_changed, which takes a snapshot, compares
 * its bytes with the last text saved and touches the disk only on a difference. The snapshot reads
 * the run's state from the game and finds tiles, buttons and labels by walking the scene's items.
 * An event filter on the view's viewport supplies the paint count behind the "painted" entry. All
 * of it hangs on the event loop: nothing is written until that runs.
 */
#include "app/test_report.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <algorithm>
#include <vector>

#include "session/game_manager.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/tile_view.h"

namespace glimdrop {

namespace {

// Shown and not faded out: what a player can see (an item's own visibility counts its parents').
bool on_show(const QGraphicsItem* item) { return item->isVisible() && item->effectiveOpacity() > 0.01; }

// An element's own rectangle (a kit element's size; its painting may reach past it, a shadow).
QRectF own_rect(const QGraphicsItem& item) {
    // toGraphicsObject gives null for a plain item and qobject_cast passes null through, so such
    // items fall to their bounding rectangle.
    if (auto* element = qobject_cast<const UiItem*>(item.toGraphicsObject()))
        return QRectF(QPointF(0, 0), element->size());
    return item.boundingRect();
}

// Goes from the item's coordinates to the scene's, then to the viewport's, rounded to whole
// pixels; scaling and scrolling of the view are therefore already counted in.
QJsonObject centre_in_window(const QGraphicsView& view, const QGraphicsItem& item) {
    const QPoint centre = view.mapFromScene(item.mapToScene(own_rect(item).center()));
    return {{"x", centre.x()}, {"y", centre.y()}};
}

// The texts of a button: its caption, or the labels it holds (a home action card).
QJsonArray button_texts(const Button& button) {
    QJsonArray texts;
    // A caption wins outright: the child labels are searched only when it is empty.
    if (!button.caption().isEmpty()) {
        texts.append(button.caption());
        return texts;
    }
    for (QGraphicsItem* child : button.childItems()) {
        // Walks each child's subtree with a stack of its own instead of recursion. The last one
        // pushed is taken first, so a child holding labels A and B, in that order, yields B, then
        // A.
        std::vector<QGraphicsItem*> pending{child};
        while (!pending.empty()) {
            QGraphicsItem* item = pending.back();
            pending.pop_back();
            if (auto* label = qobject_cast<Label*>(item->toGraphicsObject()); label && !label->text().isEmpty())
                texts.append(label->text());
            for (QGraphicsItem* grandchild : item->childItems()) pending.push_back(grandchild);
        }
    }
    return texts;
}

const char* type_name(TileType type) {
    switch (type) {
        case TileType::NORMAL:
            return "normal";
        case TileType::WILDCARD:
            return "wildcard";
        case TileType::DOUBLE_SCORE:
            return "double";
        case TileType::TRIPLE_SCORE:
            return "triple";
        case TileType::FREEZE:
            return "freeze";
        case TileType::BOMB:
            return "bomb";
        case TileType::WORD_SPARK:
            return "word_spark";
        case TileType::COLUMN_CLEAR:
            return "column_clear";
    }
    // Reached only by a value outside the listed cases; the switch has no default, so a compiler
    // can warn when a new kind lacks its name.
    return "normal";
}

}  // namespace

// The game is held by reference and must outlive this object, while the view is held by a QPointer
// that turns null when the view is destroyed. The filter goes on the viewport because a scroll
// area's paint events arrive there, not at the view itself.
TestReport::TestReport(const QString& path, QGraphicsView& view, const GameManager& game)
    : path_(path), view_(&view), game_(game) {
    view.viewport()->installEventFilter(this);
    timer_.setInterval(INTERVAL_MSEC);
    // The result is dropped on purpose of retrying: after a failed write last_written_ is
    // unchanged, so the next tick tries again.
    connect(&timer_, &QTimer::timeout, this, [this] { write_if_changed(); });
    timer_.start();
}

std::unique_ptr<TestReport> TestReport::from_environment(QGraphicsView& view, const GameManager& game) {
    const QString path = qEnvironmentVariable(ENVIRONMENT);
    if (path.isEmpty()) return nullptr;
    return std::make_unique<TestReport>(path, view, game);
}

bool TestReport::eventFilter(QObject* watched, QEvent* event) {
    // Returning false below lets the event go on to the viewport; true would swallow it and the
    // scene would not be drawn.
    if (event->type() == QEvent::Paint && view_ && watched == view_->viewport()) ++paints_;
    return false;
}

QJsonObject TestReport::snapshot() const {
    QJsonObject report;
    report["painted"] = paints_ > 0;
    report["run"] = QJsonObject{
        {"in_progress", game_.run().run_in_progress()},
        {"running", game_.run().running()},
        {"paused", game_.run().pause_menu_showing()},
        {"tutorial", game_.run().tutorial_showing()},
        {"daily", game_.run().daily_mode()},
        {"score", qint64(game_.run().score())},
        {"words_made", qint64(game_.run().words_made())},
        {"level", qint64(game_.run().level())},
        {"selected_word", QString::fromStdString(game_.run().selected_word())},
        {"resolving_word", game_.run().resolving_word()},
        {"status", QString::fromStdString(game_.run().status_text())},
    };
    // Without a view or scene the report ends here, holding only "painted" and "run", so a reader
    // must allow for the other keys being absent.
    if (!view_ || !view_->scene()) return report;
    const QGraphicsView& view = *view_;
    const QWidget* window = view.window();
    report["window"] = QJsonObject{{"x", window->x()},
                                   {"y", window->y()},
                                   {"width", window->width()},
                                   {"height", window->height()},
                                   {"full_screen", window->isFullScreen()}};

    struct Placed {
        QPoint at;
        QJsonObject entry;
    };
    std::vector<Placed> tiles, buttons, labels;
    // The scene lists children as well as top-level items, so a visible label inside a button
    // gives an entry of its own under "labels" besides its text in the button's entry.
    for (QGraphicsItem* item : view.scene()->items()) {
        if (!on_show(item)) continue;
        QGraphicsObject* object = item->toGraphicsObject();
        if (object == nullptr) continue;
        QJsonObject entry = centre_in_window(view, *item);
        const QPoint at(entry["x"].toInt(), entry["y"].toInt());
        if (auto* tile_view = qobject_cast<TileView*>(object)) {
            const TileRef& tile = tile_view->tile();
            // A view with no tile has nothing to describe and is left out.
            if (!tile) continue;
            entry["letter"] = QString::fromStdString(tile->letter);
            entry["column"] = qint64(tile->column);
            entry["row"] = qint64(tile->row);
            entry["type"] = type_name(tile->special_type);
            entry["selected"] = tile->selected;
            entry["falling"] = tile->falling;
            // Asks the run's board, not the scene: a view still showing for a tile the board no
            // longer holds reports false.
            entry["on_board"] = game_.run().board().contains(tile);
            // The mapped corners form a polygon, so a turned or scaled tile is measured by its
            // upright bounds. An integer polygon's bounds include both edges: corners at x 10 and
            // 60 give a width of 51.
            const QRect square = view.mapFromScene(item->mapToScene(own_rect(*item))).boundingRect();
            entry["width"] = square.width();
            tiles.push_back({at, entry});
        } else if (auto* button = qobject_cast<Button*>(object)) {
            entry["texts"] = button_texts(*button);
            entry["enabled"] = !button->is_disabled();
            buttons.push_back({at, entry});
        } else if (auto* label = qobject_cast<Label*>(object); label && !label->text().isEmpty()) {
            entry["text"] = label->text();
            labels.push_back({at, entry});
        }
    }
    // Top to bottom, then left to right: the order of reading, the same on every write.
    auto to_array = [](std::vector<Placed>& placed) {
        // Position alone decides, and y counts before x: an item at (300, 10) comes before one at
        // (20, 11). Items on the same point keep the scene's order.
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
            return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
        });
        QJsonArray array;
        for (const Placed& p : placed) array.append(p.entry);
        return array;
    };
    report["tiles"] = to_array(tiles);
    report["buttons"] = to_array(buttons);
    report["labels"] = to_array(labels);
    return report;
}

bool TestReport::write_if_changed() {
    const QByteArray text = QJsonDocument(snapshot()).toJson(QJsonDocument::Indented);
    // last_written_ starts empty and a snapshot's text never is, so the first call always writes.
    // QJsonObject keeps its keys sorted, so an unchanged state gives the same bytes.
    if (text == last_written_) return true;
    QSaveFile file(path_);
    // Leaving early at any of the three steps drops the temporary file and keeps the previous
    // report whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) return false;
    last_written_ = text;
    return true;
}

}  // namespace glimdrop
