/*
 * Hashes a player's id with SHA-256 and spells the digest in hexadecimal.
 */
#include "player_key.h"

#include <openssl/evp.h>

namespace glimdrop {

std::string player_key(const std::string& player_id) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(player_id.data(), player_id.size(), digest, &size, EVP_sha256(), nullptr);
    static const char* const HEX = "0123456789abcdef";
    std::string key;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first, so byte 0x4f becomes "4f" and 32 bytes become 64 digits.
        key += HEX[digest[i] >> 4];
        key += HEX[digest[i] & 15];
    }
    return key;
}

}  // namespace glimdrop
