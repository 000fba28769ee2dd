#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glimdrop {

// Appends the run log's small numbers to a byte buffer: unsigned LEB128 (seven bits a byte,
// lowest first, the top bit set on every byte but the last), signed ones zigzagged first.
class VarintWriter {
public:
    explicit VarintWriter(std::string& out) : out_(out) {}

    void byte(uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void unsigned_value(uint64_t value) {
        while (value >= 0x80) {
            out_.push_back(static_cast<char>((value & 0x7F) | 0x80));
            value >>= 7;
        }
        out_.push_back(static_cast<char>(value));
    }
    void signed_value(int64_t value) { unsigned_value(zigzag(value)); }
    void fixed64(uint64_t value) {
        for (int i = 0; i < 8; ++i) out_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    void text(std::string_view value) {
        unsigned_value(value.size());
        out_.append(value);
    }

    static uint64_t zigzag(int64_t value) {
        return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value < 0 ? -1 : 0);
    }

private:
    std::string& out_;
};

}  // namespace glimdrop
