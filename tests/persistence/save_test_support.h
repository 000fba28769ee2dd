#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "persistence/save_manager.h"

namespace glimdrop::save_test {

// A fresh directory under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glimdrop-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary directory";
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path save_file() const { return path_ / SaveManager::SAVE_PATH; }

private:
    std::filesystem::path path_;
};

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline nlohmann::json read_record(const std::filesystem::path& path) {
    return nlohmann::json::parse(read_file(path), nullptr, false);
}

// What tells one version of a file from another: a rewrite by rename gives a new inode and a
// new modification time even when the bytes come out the same.
struct FileIdentity {
    ino_t inode = 0;
    int64_t mtime_ns = 0;
    std::string bytes;
    bool operator==(const FileIdentity&) const = default;
};

inline void PrintTo(const FileIdentity& id, std::ostream* out) {
    *out << "{inode " << id.inode << ", mtime " << id.mtime_ns << " ns, " << id.bytes.size() << " bytes}";
}

inline FileIdentity identity_of(const std::filesystem::path& path) {
    struct stat info {};
    FileIdentity id;
    if (::stat(path.c_str(), &info) == 0) {
        id.inode = info.st_ino;
        id.mtime_ns = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    }
    id.bytes = read_file(path);
    return id;
}

// A manager for a save file in `dir`, loaded as the game loads it at start-up.
inline SaveManager loaded(const TempDir& dir) {
    static const ManualClock clock = [] {
        ManualClock fixed;
        fixed.unix_seconds = 1700000000.0;
        return fixed;
    }();
    SaveManager saves(dir.save_file(), &clock);
    saves.load_data();
    return saves;
}

}  // namespace glimdrop::save_test
