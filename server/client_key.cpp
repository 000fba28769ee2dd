/*
 * Turns an address into a counting key by parsing it and printing it again, which gives different
 * spellings of one address the same key.
 */
#include "client_key.h"

#include <boost/asio/ip/address.hpp>

namespace glimdrop {

std::string client_key(const std::string& address) {
    boost::system::error_code ec;
    const auto parsed = boost::asio::ip::make_address(address, ec);
    if (ec) return address;
    if (parsed.is_v4()) return parsed.to_string();
    auto v6 = parsed.to_v6();
    if (v6.is_v4_mapped()) return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, v6).to_string();
    auto bytes = v6.to_bytes();
    // Bytes 8 to 15 are the lower half of the 128 bits.
    for (size_t i = 8; i < bytes.size(); ++i) bytes[i] = 0;
    return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

}  // namespace glimdrop
