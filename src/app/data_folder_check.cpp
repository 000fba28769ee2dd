/*
 * Tests the path step by step, from empty to file to missing, and returns the first failure as
 * text.
 */
#include "app/data_folder_check.h"

#include <QDir>
#include <QFileInfo>

namespace glimdrop {

QString DataFolderCheck::problem(const QString& path) {
    if (path.isEmpty()) return "no data folder was given";
    const QString named = "the data folder \"" + path + "\"";
    const QFileInfo info(path);
    if (info.exists() && !info.isDir()) return named + " is a file, not a folder";
    if (!info.exists() && !QDir().mkpath(path)) return named + " does not exist and cannot be made";
    // Asks the disk again, because `info` may still hold what it read before mkpath.
    if (!QFileInfo(path).isDir()) return named + " cannot be used as a folder";
    return QString();
}

}  // namespace glimdrop
