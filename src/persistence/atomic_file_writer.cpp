/*
 * Replaces a file by filling a temporary beside it and renaming that over the target, and clears
 * temporaries whose processes are gone. Writing and clearing both start with `resolved`, so they
 * agree on the directory and name even when given a link. The process id in a temporary's name
 * ties it to its writer: `temporary_path` puts it there and `owner_of` reads it back. The helpers
 * that write and flush return false with the reason still in errno, so `write` has to copy it
 * before making another call that could change it.
 */
#include "persistence/atomic_file_writer.h"

#include <cerrno>
#include <csignal>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace glimdrop {

namespace {

constexpr std::string_view TEMP_MARK = ".tmp-";

bool write_all(int fd, std::string_view contents) {
    const char* cursor = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        // One call may take only part of the bytes: if 4 of 10 are written, the cursor moves on by
        // 4 and the next call offers the other 6.
        const ssize_t written = ::write(fd, cursor, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        cursor += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool flush_to_disk(int fd) {
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool flush_directory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            ok = false;
            break;
        }
    }
    // `close` may change errno, and `write` reads the reason from it after this returns.
    const int reason = errno;
    ::close(fd);
    errno = reason;
    return ok;
}

// The process id at the end of a temporary file's name, or 0 when the name isn't one of ours.
pid_t owner_of(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    pid_t pid = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        // The limit is tested before the multiplication, so the largest result is 99999999 * 10 +
        // 9 = 999999999, which fits a 32-bit pid_t.
        if (c < '0' || c > '9' || pid > 99999999) {
            return 0;
        }
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

}  // namespace

std::filesystem::path AtomicFileWriter::temporary_path(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += std::string(TEMP_MARK) + std::to_string(::getpid());
    return temp;
}

std::filesystem::path AtomicFileWriter::resolved(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error)) || error) {
            return current;
        }
        const auto next = std::filesystem::read_symlink(current, error);
        if (error) {
            return current;
        }
        // A relative link counts from its own directory: /data/save pointing to ../disk/save
        // becomes /data/../disk/save.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current;
}

bool AtomicFileWriter::write(const std::filesystem::path& target, std::string_view contents) {
    int ignored = 0;
    return write(target, contents, ignored);
}

bool AtomicFileWriter::write(const std::filesystem::path& link_or_file, std::string_view contents, int& error) {
    error = 0;
    const auto target = resolved(link_or_file);
    const auto temp = temporary_path(target);
    // The record holds the player's leaderboard identity: readable by its owner only.
    constexpr int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    int fd = ::open(temp.c_str(), flags, 0600);
    if (fd < 0 && errno == ENOENT && !target.parent_path().empty()) {
        // A first launch may find no data directory yet.
        std::error_code ignored;
        // The result is not checked because the second open decides: if the directory is still
        // missing, it fails and sets errno.
        std::filesystem::create_directories(target.parent_path(), ignored);
        fd = ::open(temp.c_str(), flags, 0600);
    }
    if (fd < 0) {
        error = errno;
        return false;
    }
    // The data must be on the disk before the rename; otherwise a power cut could leave the new
    // name on a file whose contents never arrived.
    bool ok = write_all(fd, contents) && flush_to_disk(fd);
    if (!ok) {
        error = errno;
    }
    // The descriptor is closed even after a failure, but the earlier reason is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (!flush_directory(target.parent_path())) {
        error = errno;
        return false;
    }
    return true;
}

void AtomicFileWriter::remove_stale_temporaries(const std::filesystem::path& link_or_file) {
    const auto target = resolved(link_or_file);
    const std::string prefix = target.filename().string() + std::string(TEMP_MARK);
    const auto directory = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    if (error) {
        return;
    }
    const pid_t self = ::getpid();
    for (auto it = entries; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) {
            return;
        }
        const pid_t owner = owner_of(it->path().filename().string(), prefix);
        // Besides names that aren't ours, this keeps 0 away from `kill`, which would take it as
        // the whole process group.
        if (owner <= 0 || owner == self) {
            continue;
        }
        // Signal 0 asks only whether the process exists.
        if (::kill(owner, 0) != 0 && errno == ESRCH) {
            // Only ESRCH leads here: a running process of another user gives EPERM, and its file
            // stays.
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

}  // namespace glimdrop
