#include "app/app_options.h"

#include <QSettings>
#include <QStandardPaths>

namespace glimdrop {

QString AppOptions::usage() {
    return QStringLiteral(
        "usage: glimdrop [--data-dir DIR] [--leaderboard-url URL] [--leaderboard-ca PEM] [--start normal|daily] "
        "[--screenshot-tour DIR]");
}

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
        } else if (a == "--screenshot-tour")
            value(o.tour_dir);
        else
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
