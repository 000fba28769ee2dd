#pragma once

#include <QString>

namespace glimdrop {

// Makes sure the data folder can hold the save file before anything else starts: it must be
// named, must be a folder (made, with its parents, when it is missing), and nothing can be
// set up in a folder that does not exist.
class DataFolderCheck {
public:
    // Why `path` can't be the data folder, in plain words naming it; "" when it can.
    static QString problem(const QString& path);
};

}  // namespace glimdrop
