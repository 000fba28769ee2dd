#include "ui/screens/watch_button.h"

#include <QCoreApplication>
#include <QProcess>

#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/screen_kit.h"

namespace glimdrop {

WatchButton::Launch WatchButton::launch = [](const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
};

bool WatchButton::watch(const QString& file) {
    return launch && launch(QCoreApplication::applicationFilePath(), {QStringLiteral("--replay"), file});
}

Button* WatchButton::add(const ScreenKit& kit, BoxLayout* row, const std::optional<std::filesystem::path>& log) {
    if (!log) return nullptr;
    Button* watch = row->add(kit._make_button(QStringLiteral("▶ WATCH")));
    watch->set_min_size({150, 56});
    const QString file = QString::fromStdString(log->string());
    QObject::connect(watch, &Button::clicked, watch, [file] { WatchButton::watch(file); });
    return watch;
}

}  // namespace glimdrop
