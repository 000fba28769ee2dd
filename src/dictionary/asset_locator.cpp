/*
 * Builds an ordered list of root folders from the environment and the executable's own path, then
 * returns the first match under them. Nothing is cached, so each `find` reads both again.
 */
#include "dictionary/asset_locator.h"

#include <cstdlib>
#include <system_error>

namespace glimdrop {

namespace fs = std::filesystem;

namespace {

bool stays_inside(const fs::path& relative_path) {
    if (relative_path.empty() || relative_path.is_absolute() || relative_path.has_root_name()) return false;
    for (const fs::path& part : relative_path) {
        // Whole components are compared: "a..b" passes, while "x/../y" is refused although it
        // would end up inside.
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

fs::path AssetLocator::find(const fs::path& relative_path) {
    std::optional<std::string> assets_override;
    if (const char* value = std::getenv("GLIMDROP_ASSETS")) assets_override = value;
    return find_in(search_roots(assets_override, executable_dir()), relative_path);
}

fs::path AssetLocator::find_in(const std::vector<fs::path>& roots, const fs::path& relative_path) {
    // Must come before the join below, since `root / relative_path` drops the root when the right
    // side is absolute.
    if (!stays_inside(relative_path)) return {};
    for (const fs::path& root : roots) {
        const fs::path candidate = root / relative_path;
        std::error_code error;
        // With the error code, a missing or unreadable candidate counts as not found and the
        // search goes on to the next root.
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

std::vector<fs::path> AssetLocator::search_roots(const std::optional<std::string>& assets_override,
                                                 const fs::path& executable_dir) {
    std::vector<fs::path> roots;
    if (assets_override && !assets_override->empty()) roots.emplace_back(*assets_override);
    if (!executable_dir.empty()) {
        roots.push_back(executable_dir / "assets");
        // From /opt/g/bin this gives /opt/g/share/glimdrop, worked out on the text alone.
        roots.push_back((executable_dir / ".." / "share" / "glimdrop").lexically_normal());
    }
    return roots;
}

fs::path AssetLocator::executable_dir() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error || executable.empty()) return {};
    return executable.parent_path();
}

}  // namespace glimdrop
