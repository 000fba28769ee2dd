#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glimdrop {

// Finds the game's packaged, read-only files (the word list, the images). The places looked
// in, in order:
//   1. the folder named by the environment variable GLIMDROP_ASSETS, when it is set and not empty;
//   2. assets/ next to the running executable (the build tree);
//   3. ../share/glimdrop from the executable's folder (an installed game).
class AssetLocator {
public:
    // The file under the first place that holds it, or an empty path. A relative path that
    // is absolute or climbs out with ".." finds nothing.
    static std::filesystem::path find(const std::filesystem::path& relative_path);

    // The same search over the places given.
    static std::filesystem::path find_in(const std::vector<std::filesystem::path>& roots,
                                         const std::filesystem::path& relative_path);

    // The places to look in, for a given override and executable folder (either may be absent).
    static std::vector<std::filesystem::path> search_roots(const std::optional<std::string>& assets_override,
                                                           const std::filesystem::path& executable_dir);

    // The folder of the running executable, from /proc/self/exe; empty when it can't be read.
    static std::filesystem::path executable_dir();
};

}  // namespace glimdrop
