#pragma once

#include <QDir>
#include <QString>
#include <functional>

namespace glimdrop {

// Pictures of the top ten, the achievements, the profile with each of its notices and both
// online boards (loading, empty, full, failed), drawn without a display at 1080 x 2250. The
// boards and the name saves go through the real leaderboard client to a transport that
// answers with fixed replies, so the screens show what the client makes of them.
class RecordsTour {
public:
    static bool run(const QDir& out, const std::function<QString(const QString&)>& asset_path);
};

}  // namespace glimdrop
