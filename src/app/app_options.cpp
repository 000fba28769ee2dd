#include "app/app_options.h"

#include <cmath>

#include <QSettings>
#include <QStandardPaths>

#include "app/sound_render.h"

namespace glimdrop {

QString AppOptions::usage() {
    return QStringLiteral(
        "usage: glimdrop [--data-dir DIR] [--leaderboard-url URL] [--leaderboard-ca PEM] [--start normal|daily] "
        "[--screenshot-tour DIR]\n"
        "       glimdrop --render-sound music|chime|tap-select|tap-deselect SECONDS FILE.wav");
}

namespace {

// --render-sound KIND SECONDS FILE.wav
void parse_render_sound(const QStringList& arguments, qsizetype& i, AppOptions& o) {
    if (i + 3 >= arguments.size()) {
        o.error = "--render-sound takes KIND SECONDS FILE.wav";
        return;
    }
    o.render_kind = arguments[++i];
    const QString seconds = arguments[++i];
    o.render_file = arguments[++i];
    bool number = false;
    o.render_seconds = seconds.toDouble(&number);
    if (!SoundRender::known_kind(o.render_kind.toStdString())) {
        o.error = "--render-sound: unknown sound \"" + o.render_kind +
                  "\" (it is one of music, chime, tap-select, tap-deselect)";
    } else if (!number || !std::isfinite(o.render_seconds) || o.render_seconds <= 0.0 ||
               o.render_seconds > SoundRender::MAX_SECONDS) {
        o.error = "--render-sound: \"" + seconds + "\" is not a length in seconds above 0 and at most 600";
    } else if (!o.render_file.endsWith(".wav", Qt::CaseInsensitive) || o.render_file.size() <= 4) {
        o.error = "--render-sound: the file name must end in .wav";
    }
}

}  // namespace

AppOptions AppOptions::parse(const QStringList& arguments) {
    AppOptions o;
    QString data_option, url_option, ca_option;
    bool have_url_option = false, have_ca_option = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        auto value = [&](QString& into) {
            if (i + 1 >= arguments.size()) {
                o.error = a + " needs a value";
                return;
            }
            into = arguments[++i];
        };
        if (a == "--data-dir")
            value(data_option);
        else if (a == "--leaderboard-url") {
            value(url_option);
            have_url_option = true;
        } else if (a == "--leaderboard-ca") {
            value(ca_option);
            have_ca_option = true;
        } else if (a == "--start") {
            value(o.start);
            if (o.error.isEmpty() && o.start != "normal" && o.start != "daily")
                o.error = "--start takes normal or daily";
        } else if (a == "--screenshot-tour") {
            value(o.tour_dir);
        } else if (a == "--render-sound") {
            parse_render_sound(arguments, i, o);
        } else
            o.error = "unknown option " + a;
        if (!o.error.isEmpty()) return o;
    }

    o.data_dir = data_option;
    if (o.data_dir.isEmpty()) o.data_dir = qEnvironmentVariable("GLIMDROP_DATA_DIR");
    if (o.data_dir.isEmpty()) o.data_dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);

    if (have_url_option)
        o.leaderboard_url = url_option;
    else if (qEnvironmentVariableIsSet("GLIMDROP_LEADERBOARD_URL"))
        o.leaderboard_url = qEnvironmentVariable("GLIMDROP_LEADERBOARD_URL");
    else
        o.leaderboard_url = QSettings().value("glimdrop/leaderboard_url").toString();

    if (have_ca_option)
        o.leaderboard_ca = ca_option;
    else if (qEnvironmentVariableIsSet("GLIMDROP_LEADERBOARD_CA"))
        o.leaderboard_ca = qEnvironmentVariable("GLIMDROP_LEADERBOARD_CA");
    else
        o.leaderboard_ca = QSettings().value("glimdrop/leaderboard_ca").toString();
    return o;
}

}  // namespace glimdrop
