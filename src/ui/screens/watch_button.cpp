/*
 * Turns a kept run log, or the raw bytes of one, into a second process of this program that
 * replays it. Both ways end in `watch`, which hands a file path to the replaceable `launch`
 * function. Raw bytes are first checked and written to a file, because the new process takes a
 * path; each step that fails ends the attempt with its own sentence.
 */
#include "ui/screens/watch_button.h"

#include <QCoreApplication>
#include <QProcess>

#include "replay/run_log_reader.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/screen_kit.h"
#include "ui/screens/downloaded_runs.h"

namespace glimdrop {

WatchButton::Launch WatchButton::launch = [](const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
};

bool WatchButton::watch(const QString& file) {
    // An empty `launch` gives false, the same answer as a process that did not start.
    return launch && launch(QCoreApplication::applicationFilePath(), {QStringLiteral("--replay"), file});
}

std::string WatchButton::watch_log(std::string_view bytes) {
    // A file of the same bytes would be refused past 50 MiB before it is read.
    if (bytes.size() > RunLog::MAX_UNCOMPRESSED_BYTES) return LARGE_LOG_TEXT;
    const RunLogReader::Reading reading = RunLogReader::read(bytes);
    if (!reading.log) {
        if (reading.problem == RunLogReader::Problem::NEWER_FORMAT) return NEWER_LOG_TEXT;
        if (reading.problem == RunLogReader::Problem::TOO_LARGE) return LARGE_LOG_TEXT;
        // Whatever the reader reports besides those two problems is told to the player as damage.
        return BAD_LOG_TEXT;
    }
    const std::optional<QString> file = DownloadedRuns::keep(bytes);
    if (!file) return UNSAVED_LOG_TEXT;
    if (!watch(*file)) return NO_WINDOW_TEXT;
    return {};
}

Button* WatchButton::make(const ScreenKit& kit) {
    Button* watch = kit._make_button(QString::fromUtf8(CAPTION));
    watch->set_min_size({MIN_WIDTH, MIN_HEIGHT});
    return watch;
}

Button* WatchButton::add(const ScreenKit& kit, BoxLayout* row, const std::optional<std::filesystem::path>& log) {
    if (!log) return nullptr;
    Button* watch = row->add(make(kit));
    const QString file = QString::fromStdString(log->string());
    // The path is captured by value, so a later click does not depend on the caller's `log`; with
    // the button as context, the connection ends when the button does.
    QObject::connect(watch, &Button::clicked, watch, [file] { WatchButton::watch(file); });
    return watch;
}

}  // namespace glimdrop
