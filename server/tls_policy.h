#pragma once

#include <boost/asio/ssl/context.hpp>

#include <string>

namespace glimdrop {

// What HTTPS offers: TLS 1.3 with its own suites (all forward-secret and authenticated
// encryption), and TLS 1.2 only with ECDHE key exchange and an AEAD cipher (AES-GCM,
// ChaCha20-Poly1305): no static-RSA key exchange, no CBC, no SHA-1 MAC, nothing older.
class TlsPolicy {
public:
    static constexpr const char* TLS12_SUITES =
        "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
        "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
        "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";

    // False with the library's reason in `error`.
    static bool apply(boost::asio::ssl::context& context, std::string& error);
};

}  // namespace glimdrop
