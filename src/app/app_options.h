#pragma once

#include <QString>
#include <QStringList>

namespace glimdrop {

// What the command line, the environment and the settings ask of the application.
struct AppOptions {
    QString data_dir;         // where the save file lives
    QString leaderboard_url;  // the leaderboard's base URL ("" for the game's default)
    QString leaderboard_ca;   // a PEM file of certificates the leaderboard may also use ("" for none)
    QString start;            // "", "normal" or "daily": begin a run at once
    QString tour_dir;         // render the screenshot tour here and quit
    QString replay_file;      // --replay: play this run log back in the window, record nothing
    QString render_kind;      // --render-sound: the sound to write to a file ("" for none)
    double render_seconds = 0.0;
    QString render_file;
    QString error;                // a bad command line: what was wrong
    bool help_requested = false;  // -h or --help: print `help()` and quit

    // Options first, then the environment (GLIMDROP_DATA_DIR, GLIMDROP_LEADERBOARD_URL,
    // GLIMDROP_LEADERBOARD_CA), then the settings and the platform's per-user data folder.
    static AppOptions parse(const QStringList& arguments);
    // Options come as "--option value" or "--option=value".
    static QString usage();
    // The usage lines and every option, for --help.
    static QString help();
};

}  // namespace glimdrop
