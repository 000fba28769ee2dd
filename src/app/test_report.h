#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

class QGraphicsView;

namespace glimdrop {

class GameManager;

// For tests only; players never set it. With GLIMDROP_TEST_REPORT=FILE in the environment the
// game keeps FILE up to date with what is on screen, so that a test driving the real window
// reads the board instead of guessing from pixels: the run's state, every tile with its letter,
// its square and its centre in the window's pixels, the buttons and texts on show, and whether
// the window has been painted yet. FILE is
// replaced whole (written aside, then renamed) whenever what it says changes.
class TestReport : public QObject {
    Q_OBJECT
public:
    static constexpr const char* ENVIRONMENT = "GLIMDROP_TEST_REPORT";
    static constexpr int INTERVAL_MSEC = 50;

    TestReport(const QString& path, QGraphicsView& view, const GameManager& game);

    // The report asked for by the environment, or null when none is.
    static std::unique_ptr<TestReport> from_environment(QGraphicsView& view, const GameManager& game);

    // What the report says now.
    QJsonObject snapshot() const;
    // Writes the report when it says something new; false when the file could not be written.
    bool write_if_changed();

protected:
    // Counts the window's paints, so that a test knows when the window has been drawn.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString path_;
    QPointer<QGraphicsView> view_;
    const GameManager& game_;
    QByteArray last_written_;
    qint64 paints_ = 0;
    QTimer timer_;
};

}  // namespace glimdrop
