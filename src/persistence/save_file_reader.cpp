#include "persistence/save_file_reader.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimdrop {

namespace {

// Reads a whole regular file. False when it cannot be opened or read, is not a regular
// file, or is larger than `limit`.
bool read_text(const std::filesystem::path& path, uintmax_t limit, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<uintmax_t>(info.st_size) > limit) {
        ::close(fd);
        return false;
    }
    text.clear();
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 || text.size() + static_cast<size_t>(got) > limit) {
            ::close(fd);
            return false;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
}

}  // namespace

bool SaveFileReader::too_deep(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

SaveFileReader::Result SaveFileReader::read(const std::filesystem::path& path) {
    Result result;
    std::error_code error;
    const auto state = std::filesystem::symlink_status(path, error);
    if (error || state.type() == std::filesystem::file_type::not_found) {
        result.status = error && error != std::errc::no_such_file_or_directory ? Status::UNUSABLE : Status::MISSING;
        return result;
    }
    std::string text;
    if (!read_text(path, MAX_BYTES, text)) {
        result.status = Status::UNUSABLE;
        return result;
    }
    if (text.empty()) {
        result.status = Status::EMPTY;
        return result;
    }
    if (too_deep(text)) {
        result.status = Status::UNUSABLE;
        return result;
    }
    auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        result.status = Status::UNUSABLE;
        return result;
    }
    result.status = Status::RECORD;
    result.record = std::move(parsed);
    return result;
}

bool SaveFileReader::set_aside(const std::filesystem::path& path, int64_t unix_seconds) {
    const std::string base = path.string() + ".corrupt-" + std::to_string(unix_seconds);
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // link + unlink instead of rename, so an earlier copy set aside under the same name
        // is never replaced.
        if (::link(path.c_str(), name.c_str()) == 0) {
            ::unlink(path.c_str());
            return true;
        }
        if (errno == EEXIST) {
            continue;
        }
        // Some file systems have no hard links: fall back to a rename when the name is free.
        std::error_code error;
        if (!std::filesystem::exists(name, error) && !error && ::rename(path.c_str(), name.c_str()) == 0) {
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace glimdrop
