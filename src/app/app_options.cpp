/*
 * Turns the command line, environment variables and saved settings into one AppOptions. parse()
 * lifts --render-sound and its values out of a copy of the arguments, lets QCommandLineParser read
 * the rest, then checks the options in turn. A failure leaves a sentence in `error`, and fields
 * not yet reached keep their defaults, so a caller must look at `error` before using them. The
 * data folder, the leaderboard address and its certificate each come from the option, else the
 * environment variable, else a fallback.
 */
#include "app/app_options.h"

#include <cmath>

#include <QCommandLineParser>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "app/sound_render.h"

namespace glimdrop {

namespace {

// Why a leaderboard address can't be one, or "" when it can: an absolute http or https URL
// with a host, and nothing after the path.
QString url_problem(const QString& text) {
    // Strict mode reports malformed text as invalid, where QUrl's default mode would try to repair
    // it.
    const QUrl url(text, QUrl::StrictMode);
    // "board.example.org" ends here: without a scheme it is a relative URL.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return "is not a web address (expected something like https://board.example.org)";
    if (url.scheme() != "http" && url.scheme() != "https") return "must start with http:// or https://";
    if (url.hasQuery() || url.hasFragment()) return "must not hold a query (?) or a fragment (#)";
    return QString();
}

// Takes "--render-sound KIND SECONDS FILE.wav" (or "--render-sound=KIND SECONDS FILE.wav") out of
// `arguments` before the option parser sees them: its values may look like options ("-2").
// True when it was there; `values` then holds what followed it, at most three.
bool take_render_sound(QStringList& arguments, QStringList& values) {
    // Starts at 1 because the first argument is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a != "--render-sound" && !a.startsWith("--render-sound=")) continue;
        qsizetype wanted = 3;
        if (a.startsWith("--render-sound=")) {
            // `a` refers into the list, so its value must be copied out before removeAt() below.
            values << a.mid(QStringLiteral("--render-sound=").size());
            wanted = 2;
        }
        // Once the option is gone, `i` stands at its first value, and each takeAt(i) brings up the
        // next. "--render-sound chime -2 out.wav --start daily" leaves "--start daily" for the
        // parser. A second --render-sound stays in the list, and the parser refuses it as unknown.
        arguments.removeAt(i);
        while (wanted-- > 0 && i < arguments.size()) values << arguments.takeAt(i);
        return true;
    }
    return false;
}

// --render-sound KIND SECONDS FILE.wav
void parse_render_sound(const QStringList& values, AppOptions& o) {
    if (values.size() != 3) {
        o.error = "--render-sound takes KIND SECONDS FILE.wav";
        return;
    }
    o.render_kind = values[0];
    const QString seconds = values[1];
    o.render_file = values[2];
    bool number = false;
    o.render_seconds = seconds.toDouble(&number);
    if (!SoundRender::known_kind(o.render_kind.toStdString())) {
        o.error = "--render-sound: unknown sound \"" + o.render_kind +
                  "\" (it is one of music, chime, tap-select, tap-deselect)";
    } else if (!number || !std::isfinite(o.render_seconds) || o.render_seconds <= 0.0 ||
               o.render_seconds > SoundRender::MAX_SECONDS) {
        o.error = "--render-sound: \"" + seconds + "\" is not a length in seconds above 0 and at most 600";
    } else if (!o.render_file.endsWith(".wav", Qt::CaseInsensitive) || o.render_file.size() <= 4) {
        // Also reached by a bare ".wav", which has the right ending but no name before it.
        o.error = "--render-sound: the file name must end in .wav";
    }
}

}  // namespace

QString AppOptions::usage() {
    return QStringLiteral(
        "usage: glimdrop [--data-dir DIR] [--leaderboard-url URL] [--leaderboard-ca PEM] [--start normal|daily] "
        "[--screenshot-tour DIR]\n"
        "       glimdrop --replay FILE.gdrl\n"
        "       glimdrop --render-sound music|chime|tap-select|tap-deselect SECONDS FILE.wav");
}

// The descriptions live here, as parse() gives the parser empty ones. A new option needs a line
// here, one in usage() and its entry in parse().
QString AppOptions::help() {
    return usage() + QStringLiteral(
                         "\n\n"
                         "  -h, --help                  show this help and quit\n"
                         "  --data-dir DIR              keep the save file in DIR (also GLIMDROP_DATA_DIR)\n"
                         "  --leaderboard-url URL       the online leaderboard (also GLIMDROP_LEADERBOARD_URL)\n"
                         "  --leaderboard-ca PEM        one more certificate to trust for the leaderboard\n"
                         "                              (also GLIMDROP_LEADERBOARD_CA)\n"
                         "  --start normal|daily        begin a run, or today's Daily Challenge, at once\n"
                         "  --screenshot-tour DIR       draw every screen into DIR as PNG files and quit\n"
                         "  --replay FILE.gdrl          watch a run again from its log (nothing is recorded)\n"
                         "  --render-sound KIND SECONDS FILE.wav\n"
                         "                              write the music, the chime or a tap tone to a WAV file\n"
                         "\n"
                         "Every option also takes its value as --option=value.");
}

AppOptions AppOptions::parse(const QStringList& given) {
    AppOptions o;
    QStringList arguments = given;
    QStringList render_values;
    const bool render = take_render_sound(arguments, render_values);
    QCommandLineParser parser;
    // Makes "-start daily" mean "--start daily" instead of a bundle of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help_option(QStringList{"h", "help"});
    const QCommandLineOption data_option("data-dir", "", "DIR");
    const QCommandLineOption url_option("leaderboard-url", "", "URL");
    const QCommandLineOption ca_option("leaderboard-ca", "", "PEM");
    const QCommandLineOption start_option("start", "", "KIND");
    const QCommandLineOption tour_option("screenshot-tour", "", "DIR");
    const QCommandLineOption replay_option("replay", "", "FILE");
    parser.addOptions({help_option, data_option, url_option, ca_option, start_option, tour_option, replay_option});
    // parse(), unlike process(), neither prints nor quits, so an unknown option or a missing value
    // comes back through `error`.
    if (!parser.parse(arguments)) {
        o.error = parser.errorText();
        return o;
    }
    // Help wins over a bad value such as "--start foo", but not over an option the parser itself
    // refused above.
    if (parser.isSet(help_option)) {
        o.help_requested = true;
        return o;
    }
    if (render) {
        parse_render_sound(render_values, o);
        if (!o.error.isEmpty()) return o;
    }
    // Catches surplus words too: in "--render-sound chime 2 a.wav b" the "b" is left over and ends
    // up here.
    if (!parser.positionalArguments().isEmpty()) {
        o.error = "unknown argument " + parser.positionalArguments().first();
        return o;
    }
    o.start = parser.value(start_option);
    // isSet() tells an absent --start, which leaves `start` empty, from "--start=", which is
    // refused.
    if (parser.isSet(start_option) && o.start != "normal" && o.start != "daily") {
        o.error = "--start takes normal or daily";
        return o;
    }
    o.tour_dir = parser.value(tour_option);
    o.replay_file = parser.value(replay_option);
    if (parser.isSet(replay_option) && o.replay_file.isEmpty()) {
        o.error = "--replay was given an empty file name";
        return o;
    }

    if (parser.isSet(data_option)) {
        o.data_dir = parser.value(data_option);
        // An empty value is an error and does not fall through to the environment variable.
        if (o.data_dir.isEmpty()) {
            o.error = "--data-dir was given an empty folder name";
            return o;
        }
    } else if (qEnvironmentVariableIsSet("GLIMDROP_DATA_DIR")) {
        o.data_dir = qEnvironmentVariable("GLIMDROP_DATA_DIR");
        if (o.data_dir.isEmpty()) {
            o.error = "GLIMDROP_DATA_DIR is set but empty";
            return o;
        }
    } else {
        // This folder depends on the application's and organization's names, so they must be set
        // before parse() runs; QSettings below needs them too.
        o.data_dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }

    QString url_source;
    if (parser.isSet(url_option)) {
        o.leaderboard_url = parser.value(url_option);
        url_source = "--leaderboard-url";
    } else if (qEnvironmentVariableIsSet("GLIMDROP_LEADERBOARD_URL")) {
        o.leaderboard_url = qEnvironmentVariable("GLIMDROP_LEADERBOARD_URL");
        url_source = "GLIMDROP_LEADERBOARD_URL";
    } else {
        // `url_source` stays empty here, so a saved address skips the check below and is handed on
        // as it is.
        o.leaderboard_url = QSettings().value("glimdrop/leaderboard_url").toString();
    }
    // An empty address is the game's default; any other given at launch must be one.
    if (!url_source.isEmpty() && !o.leaderboard_url.isEmpty()) {
        const QString problem = url_problem(o.leaderboard_url);
        if (!problem.isEmpty()) o.error = url_source + " \"" + o.leaderboard_url + "\" " + problem;
    }

    // The value is not checked here, and an empty one still counts as given: a variable set to
    // nothing hides the saved setting.
    if (parser.isSet(ca_option))
        o.leaderboard_ca = parser.value(ca_option);
    else if (qEnvironmentVariableIsSet("GLIMDROP_LEADERBOARD_CA"))
        o.leaderboard_ca = qEnvironmentVariable("GLIMDROP_LEADERBOARD_CA");
    else
        o.leaderboard_ca = QSettings().value("glimdrop/leaderboard_ca").toString();
    return o;
}

}  // namespace glimdrop
