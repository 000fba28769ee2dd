#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace glimdrop::testing {

// A fresh folder named `prefix` and a random tail, on a memory-backed file system when there is
// one: the soaks rewrite the save file after every word, durably, and a disk would make that
// their whole cost. The caller removes it.
inline std::filesystem::path scratch_folder(const std::string& prefix) {
    std::random_device entropy;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    const auto folder = base / (prefix + std::to_string(entropy()) + std::to_string(entropy()));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace glimdrop::testing
