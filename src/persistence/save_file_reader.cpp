#include "persistence/save_file_reader.h"

#include "persistence/atomic_file_writer.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimdrop {

namespace {

// Reads a whole regular file. False when it cannot be opened or read, is not a regular
// file, or is larger than `limit`. Opening never waits: a FIFO or a device put in the file's
// place between the check and the open is opened without blocking and then refused.
bool read_text(const std::filesystem::path& path, uintmax_t limit, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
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

// Follows the strings of a JSON text one character at a time. `inside` is true for a character
// that belongs to a string, its quotes and escapes included, so the caller looks only at what
// stands outside the strings.
struct StringTracker {
    bool in_string = false;
    bool escaped = false;

    bool inside(char c) {
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            return true;
        }
        if (c == '"') {
            in_string = true;
            return true;
        }
        return false;
    }
};

bool number_start(char c) { return c == '-' || (c >= '0' && c <= '9'); }

bool number_char(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Every real number of a parsed text (a number with a fraction or an exponent), as it was
// written, keyed by the value it reads as. The text is valid JSON, so outside strings a
// number starts with a minus sign or a digit.
void collect_real_texts(std::string_view text, RealTexts& texts) {
    StringTracker strings;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (strings.inside(c) || !number_start(c)) {
            continue;
        }
        size_t end = i;
        bool real = false;
        while (end < text.size() && number_char(text[end])) {
            real = real || text[end] == '.' || text[end] == 'e' || text[end] == 'E';
            ++end;
        }
        if (real) {
            CompactJsonWriter::remember_real(text.substr(i, end - i), texts);
        }
        i = end - 1;
    }
}

}  // namespace

bool SaveFileReader::too_deep(std::string_view text) {
    int depth = 0;
    StringTracker strings;
    for (const char c : text) {
        if (strings.inside(c)) {
            continue;
        }
        if (c == '[' || c == '{') {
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
    // Links are followed: a link to nowhere is a file still to be made, written through it.
    const auto target = std::filesystem::status(path, error);
    if (target.type() == std::filesystem::file_type::not_found) {
        result.status = Status::MISSING;
        return result;
    }
    // Only a regular file is ever opened: opening a FIFO would wait for a writer that never
    // comes, and a device or a folder holds no record.
    if (error || target.type() != std::filesystem::file_type::regular) {
        result.status = Status::UNUSABLE;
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
    collect_real_texts(text, result.real_texts);
    return result;
}

bool SaveFileReader::set_aside(const std::filesystem::path& link_or_file, int64_t unix_seconds) {
    const auto path = AtomicFileWriter::resolved(link_or_file);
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
