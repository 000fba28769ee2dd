#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace glimdrop {

// Replaces a file's contents so that, whatever happens to the process or the machine, the
// file holds either its old contents or the new ones, never a part of either: the text goes
// to a temporary file beside the target, is flushed to the disk, renamed over the target,
// and the directory entry is flushed too.
class AtomicFileWriter {
public:
    // Writes `contents` to `target`, making its directory first if there is none. False when any step failed; the
    // target then still holds what it held before (if the rename itself went through and only the final directory flush
    // failed, the new contents are in place but may not yet be durable).
    //
    // A target that is a link is written through: the temporary file goes beside the file the
    // link points at and is renamed over it there, so the link stays a link.
    static bool write(const std::filesystem::path& target, std::string_view contents);
    // The same, with the reason for a failure (an errno value, 0 on success) in `error`.
    static bool write(const std::filesystem::path& target, std::string_view contents, int& error);

    // The file a path stands for once every link on the way is followed (at most 40 of them);
    // the path itself when it is no link. The file need not exist.
    static std::filesystem::path resolved(const std::filesystem::path& path);

    // The temporary file this process uses for `target`: "<target>.tmp-<process id>".
    static std::filesystem::path temporary_path(const std::filesystem::path& target);

    // Removes temporary files left beside `target` by processes that were stopped mid-write
    // and no longer exist. Files of running processes and of this one are left alone.
    static void remove_stale_temporaries(const std::filesystem::path& target);
};

}  // namespace glimdrop
