#pragma once

#include <string>

namespace glimdrop {

// What the write limit counts a client by: an IPv4 address as it is, an IPv6 address by its
// /64 (one household or host is given a whole /64, and can pick any address inside it), and an
// IPv4 address written as IPv6 (::ffff:192.0.2.1) as the IPv4 one. Anything else as given.
std::string client_key(const std::string& address);

}  // namespace glimdrop
