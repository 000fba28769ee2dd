#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glimdrop {

// Reads what VarintWriter wrote, never past the end of its bytes. Every read returns false
// (and leaves the reader failed) on a number that runs off the end or past 64 bits.
class VarintReader {
public:
    explicit VarintReader(std::string_view bytes) : bytes_(bytes) {}

    size_t remaining() const { return bytes_.size() - at_; }
    bool at_end() const { return at_ == bytes_.size(); }

    bool byte(uint8_t& value) {
        if (at_ >= bytes_.size()) return false;
        value = static_cast<uint8_t>(bytes_[at_++]);
        return true;
    }
    bool unsigned_value(uint64_t& value) {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = 0;
            if (!byte(b)) return false;
            const uint64_t bits = b & 0x7F;
            // The tenth byte may hold only the top bit.
            if (shift == 63 && bits > 1) return false;
            value |= bits << shift;
            if ((b & 0x80) == 0) return true;
        }
        return false;
    }
    bool signed_value(int64_t& value) {
        uint64_t raw = 0;
        if (!unsigned_value(raw)) return false;
        value = static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
        return true;
    }
    bool fixed64(uint64_t& value) {
        if (remaining() < 8) return false;
        value = 0;
        for (int i = 0; i < 8; ++i) value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
        at_ += 8;
        return true;
    }
    // A text of at most `longest` bytes.
    bool text(std::string& value, uint64_t longest) {
        uint64_t size = 0;
        if (!unsigned_value(size) || size > longest || size > remaining()) return false;
        value.assign(bytes_.substr(at_, size));
        at_ += size;
        return true;
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace glimdrop
