// The write limit behind two server processes on one PostgreSQL (one bucket for both), and per
// IPv6 /64 on each store.
#include "client_key.h"
#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

// Keys are compared as text, so every spelling of one client must give the same string. An
// IPv4-mapped address comes out as the plain IPv4 one, upper-case hex turns lower, and the last
// four groups are dropped: 2001:DB8:1:2:0:0:0:9 gives 2001:db8:1:2::/64. Text that is no address,
// such as "-", passes through unchanged.
TEST(WriteLimitClients, AnIpv6ClientIsItsSlash64AndAnIpv4OneItsAddress) {
    struct Case {
        const char* address;
        const char* key;
    } cases[] = {
        {"192.0.2.1", "192.0.2.1"},
        {"::ffff:192.0.2.1", "192.0.2.1"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::/64"},
        {"2001:DB8:1:2:0:0:0:9", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
        {"-", "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(client_key(c.address), c.key) << c.address;
}

TEST(WriteLimitAcrossServers, TwoServersOnOnePostgresGiveAClientOneLimitBetweenThem) {
    ServerUnderTest first("postgres", {"--write-limit", "4"});
    ASSERT_TRUE(first.ready()) << first.process().stderr_text();
    // The second process opens the store the first one made. Port 0 lets the system pick a free
    // port, which port() then reports.
    ServerProcess second({"--listen", "127.0.0.1:0", "--store", first.store(), "--write-limit", "4", "--store-threads",
                          "4", "--require-replay", "no"},
                         first.folder().path() / "second.log");
    ASSERT_NE(second.port(), 0) << second.stderr_text();
    TestClient a(first.port()), b(second.port());
    const std::string target = board_path("normal", utc_today());
    std::vector<unsigned> statuses;
    // Even turns go to the first server and odd ones to the second, so each sees two writes. If
    // each kept its own count of 4, the next three writes would pass with 200 instead of 429.
    for (int i = 0; i < 4; ++i) {
        TestClient& client = i % 2 == 0 ? a : b;
        statuses.push_back(client.post(target, score_body(player_id(i), "Shared", 10 + i, false)).status);
    }
    statuses.push_back(a.post(target, score_body(player_id(8), "Shared", 99, false)).status);
    statuses.push_back(b.post(target, score_body(player_id(9), "Shared", 99, false)).status);
    // A name change draws on the same limit as a score, and a new player id opens no new bucket.
    statuses.push_back(b.post(BASE + "/profile", name_body(player_id(9), "Later")).status);
    EXPECT_EQ(statuses, (std::vector<unsigned>{200, 200, 200, 200, 429, 429, 429}));
    EXPECT_EQ(a.get(target).json()["entries"].size(), 4u);
}

class WriteLimitIpv6 : public EachStore {};

TEST_P(WriteLimitIpv6, AddressesOfOneSlash64ShareABucket) {
    // With the local address as a trusted proxy, X-Forwarded-For decides who the client is. A
    // limit of 1 makes the second write to any bucket show as 429.
    ServerUnderTest server(GetParam(), {"--write-limit", "1", "--trust-proxy", "127.0.0.1"});
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    TestClient client(server.port());
    int player = 0;
    const auto post_from = [&](const std::string& forwarded) {
        // A new id and name for each post leave the address as the only thing two posts share.
        ++player;
        return client
            .send(http::verb::post, board_path("normal", utc_today()),
                  score_body(player_id(player), "V6 " + std::to_string(player), 100, false),
                  {{"X-Forwarded-For", forwarded}})
            .status;
    };
    EXPECT_EQ(post_from("2001:db8:1:2::1"), 200u);
    EXPECT_EQ(post_from("2001:db8:1:2::2"), 429u);
    EXPECT_EQ(post_from("2001:db8:1:2:abcd:ef01:2345:6789"), 429u);
    EXPECT_EQ(post_from("2001:db8:1:3::1"), 200u);
    EXPECT_EQ(post_from("192.0.2.1"), 200u);
    EXPECT_EQ(post_from("::ffff:192.0.2.1"), 429u);
}

INSTANTIATE_TEST_SUITE_P(Stores, WriteLimitIpv6, ::testing::Values("sqlite", "postgres"), store_name);

}  // namespace
}  // namespace glimdrop::testing
