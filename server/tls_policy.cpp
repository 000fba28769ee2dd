/*
 * Limits a TLS context to the policy's versions and suites, or reports OpenSSL's reason.
 */
#include "tls_policy.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace glimdrop {

bool TlsPolicy::apply(boost::asio::ssl::context& context, std::string& error) {
    SSL_CTX* ctx = context.native_handle();
    // This list governs TLS 1.2; OpenSSL keeps the TLS 1.3 suites separately.
    if (SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) != 1 || SSL_CTX_set_cipher_list(ctx, TLS12_SUITES) != 1) {
        char text[256];
        ERR_error_string_n(ERR_get_error(), text, sizeof text);
        error = text;
        return false;
    }
    return true;
}

}  // namespace glimdrop
