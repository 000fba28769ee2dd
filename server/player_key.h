#pragma once

#include <string>

namespace glimdrop {

// A player's id is their only credential, so the server keeps and compares only its SHA-256,
// written as 64 lower-case hexadecimal digits. The id itself is never stored, logged or returned.
std::string player_key(const std::string& player_id);

}  // namespace glimdrop
