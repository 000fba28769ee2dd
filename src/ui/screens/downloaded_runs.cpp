#include "ui/screens/downloaded_runs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <deque>

namespace glimdrop {

namespace {

// Plain files and plain removal: it goes at the program's end, after the application object.
struct Files {
    std::deque<QString> paths;
    ~Files() { clear(); }
    void clear() {
        for (const QString& path : paths) QFile::remove(path);
        paths.clear();
    }
};

Files& files() {
    static Files kept;
    return kept;
}

}  // namespace

std::optional<QString> DownloadedRuns::keep(std::string_view bytes) {
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("glimdrop-watch-XXXXXX.gdrl")));
    if (!file.open()) return std::nullopt;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size || !file.flush()) return std::nullopt;
    // From here the file is ours to remove, not the temporary file object's.
    file.setAutoRemove(false);
    const QString path = file.fileName();
    file.close();
    Files& kept = files();
    kept.paths.push_back(path);
    while (kept.paths.size() > KEPT) {
        QFile::remove(kept.paths.front());
        kept.paths.pop_front();
    }
    return path;
}

std::vector<QString> DownloadedRuns::kept() { return {files().paths.begin(), files().paths.end()}; }

void DownloadedRuns::remove_all() { files().clear(); }

}  // namespace glimdrop
