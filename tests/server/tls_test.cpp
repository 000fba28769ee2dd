// What HTTPS offers, asked the way a client would: a handshake limited to one suite or version.
#include <openssl/ssl.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/error.hpp>
#include <cstdlib>

#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;

// A self-signed RSA certificate for 127.0.0.1, made by the openssl tool.
bool make_certificate(const std::filesystem::path& folder) {
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost"
        " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
        (folder / "key.pem").string() + "' -out '" + (folder / "cert.pem").string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The suite agreed on, or empty when the handshake failed. `suites` limits TLS 1.2 and older;
// the client itself takes anything, however weak, so that only the server can refuse.
std::string agreed_suite(uint16_t port, int version, const std::string& suites) {
    asio::io_context ioc;
    asio::ssl::context context(asio::ssl::context::tls_client);
    SSL_CTX* ctx = context.native_handle();
    SSL_CTX_set_security_level(ctx, 0);
    SSL_CTX_set_min_proto_version(ctx, version);
    SSL_CTX_set_max_proto_version(ctx, version);
    if (!suites.empty() && SSL_CTX_set_cipher_list(ctx, suites.c_str()) != 1) return "(client lacks " + suites + ")";
    context.set_verify_mode(asio::ssl::verify_none);
    asio::ssl::stream<asio::ip::tcp::socket> stream(ioc, context);
    beast::error_code ec;
    stream.next_layer().connect({asio::ip::make_address("127.0.0.1"), port}, ec);
    if (ec) return "(no connection)";
    set_socket_timeouts(stream.next_layer().native_handle());
    stream.handshake(asio::ssl::stream_base::client, ec);
    if (ec) return {};
    return SSL_get_cipher_name(stream.native_handle());
}

TEST(TlsSuites, OnlyForwardSecretAeadSuitesOnTls12AndTls13) {
    TempFolder certs;
    ASSERT_TRUE(make_certificate(certs.path()));
    ServerUnderTest server("sqlite", {"--tls-cert", (certs.path() / "cert.pem").string(), "--tls-key",
                                      (certs.path() / "key.pem").string()});
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    struct Case {
        int version;
        std::string suites;
        bool agreed;
    } cases[] = {
        {TLS1_3_VERSION, "", true},
        {TLS1_2_VERSION, "ECDHE-RSA-AES128-GCM-SHA256", true},
        {TLS1_2_VERSION, "ECDHE-RSA-AES256-GCM-SHA384", true},
        {TLS1_2_VERSION, "ECDHE-RSA-CHACHA20-POLY1305", true},
        {TLS1_2_VERSION, "AES128-SHA", false},               // static RSA, CBC, SHA-1
        {TLS1_2_VERSION, "AES256-GCM-SHA384", false},        // static RSA, though AEAD
        {TLS1_2_VERSION, "AES128-SHA256", false},            // static RSA, CBC
        {TLS1_2_VERSION, "ECDHE-RSA-AES128-SHA", false},     // forward-secret, but CBC with SHA-1
        {TLS1_2_VERSION, "ECDHE-RSA-AES256-SHA384", false},  // forward-secret, but CBC
        {TLS1_2_VERSION, "DHE-RSA-AES128-GCM-SHA256", false},
        {TLS1_2_VERSION, "DES-CBC3-SHA", false},
        {TLS1_1_VERSION, "ALL", false},
        {TLS1_VERSION, "ALL", false},
    };
    for (const Case& c : cases) {
        const std::string suite = agreed_suite(server.port(), c.version, c.suites);
        EXPECT_EQ(!suite.empty() && suite[0] != '(', c.agreed)
            << std::hex << c.version << " " << c.suites << ": " << suite;
        if (c.agreed && !c.suites.empty()) {
            EXPECT_EQ(suite, c.suites);
        }
    }
    // The server goes on serving after the refusals.
    TestClient client(server.port(), (certs.path() / "cert.pem").string());
    EXPECT_EQ(client.get("/health").status, 200u);
}

}  // namespace
}  // namespace glimdrop::testing
