/*
 * Keeps the words back to back in one buffer, with an offset and length for each, and finds them
 * by linear probing in a table whose size is a power of two. `insert` and `contains` both hash the
 * word and let `find_slot` probe, which needs a table with at least one empty slot; the load limit
 * ensures it. Growing rebuilds just the table, so the words keep their order.
 */
#include "dictionary/word_set.h"

#include "dictionary/page_populate.h"

#include <cstring>
#include <limits>

namespace glimdrop {

namespace {

constexpr std::size_t MIN_TABLE = 16;

uint64_t mix(uint64_t value) {
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    value ^= value >> 33;
    return value;
}

// The table is kept at most five eighths full: short probes, and a list of tens of thousands
// of words in half the memory (and half the first touches) of a table kept half full.
std::size_t table_size_for(std::size_t words) {
    // 16 slots take up to 10 words and 32 up to 20, so 11 words need 32.
    std::size_t size = MIN_TABLE;
    while (size / 8 * 5 < words) size *= 2;
    return size;
}

}  // namespace

// Words of four or more bytes are loaded in the machine's byte order, so their hashes differ
// between little-endian and big-endian machines.
uint32_t WordSet::hash(std::string_view word) {
    // Eight characters at a time, the last eight (or four, or the odd few) read whole even
    // where they overlap what came before; words are short, so this is one or two rounds.
    const auto load64 = [](const char* at) {
        uint64_t value;
        std::memcpy(&value, at, 8);
        return value;
    };
    const auto load32 = [](const char* at) {
        uint32_t value;
        std::memcpy(&value, at, 4);
        return uint64_t{value};
    };
    const char* at = word.data();
    const std::size_t length = word.size();
    // Mixing in the length separates "a" from "aa", whose three sampled bytes below are the same.
    uint64_t state = 0x9E3779B97F4A7C15ULL ^ (length * 0xbf58476d1ce4e5b9ULL);
    uint64_t last = 0;
    if (length > 8) {
        // The strict comparison leaves 1 to 8 bytes for the final load. With 11 bytes, one round
        // takes bytes 0 to 7 and the last load takes 3 to 10.
        for (std::size_t done = 0; done + 8 < length; done += 8) {
            state = mix(state ^ load64(at + done));
        }
        last = load64(at + length - 8);
    } else if (length >= 4) {
        last = (load32(at) << 32) | load32(at + length - 4);
    } else if (length > 0) {
        const auto byte = [](char c) { return uint64_t{static_cast<unsigned char>(c)}; };
        last = (byte(at[0]) << 16) | (byte(at[length / 2]) << 8) | byte(at[length - 1]);
    }
    return static_cast<uint32_t>(mix(state ^ last) >> 32);
}

// The mask stands in for a remainder because the size is a power of two. The loop stops only at a
// match or an empty slot, so callers must rule out an empty table first.
std::size_t WordSet::find_slot(std::string_view word, uint32_t word_hash) const {
    const std::size_t mask = table_.size() - 1;
    std::size_t slot = word_hash & mask;
    while (table_[slot].entry != 0) {
        if (table_[slot].hash == word_hash) {
            const Entry& entry = entries_[table_[slot].entry - 1];
            if (entry.length == word.size() &&
                std::memcmp(characters_.data() + entry.offset, word.data(), word.size()) == 0) {
                return slot;
            }
        }
        slot = (slot + 1) & mask;
    }
    return slot;
}

void WordSet::grow_table(std::size_t words) {
    const std::size_t size = table_size_for(words);
    if (size <= table_.size()) return;
    // Frees the old table before the new one is allocated; its slots can be rebuilt from the
    // stored words.
    std::vector<Slot>().swap(table_);
    table_.reserve(size);
    // Sits between reserve and assign so the pages are asked for before the first write to them.
    populate_pages(table_.data(), size * sizeof(Slot));
    table_.assign(size, Slot{0, 0});
    const std::size_t mask = size - 1;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        const uint32_t word_hash = hash(word_at(index));
        // The stored words are distinct, so the first free slot will do and no texts are compared.
        std::size_t slot = word_hash & mask;
        while (table_[slot].entry != 0) slot = (slot + 1) & mask;
        table_[slot] = {word_hash, static_cast<uint32_t>(index + 1)};
    }
}

bool WordSet::insert(std::string_view word) {
    constexpr std::size_t LIMIT = std::numeric_limits<uint32_t>::max();
    // Offsets and lengths are 32-bit. Subtracting from the limit, rather than adding the sizes,
    // keeps the test itself from overflowing.
    if (word.empty() || word.size() > LIMIT - characters_.size() || entries_.size() >= LIMIT / 2) {
        return false;
    }
    if (table_.empty()) grow_table(1);
    const uint32_t word_hash = hash(word);
    std::size_t slot = find_slot(word, word_hash);
    if (table_[slot].entry != 0) return false;
    if (entries_.size() + 1 > table_.size() / 8 * 5) {
        grow_table(entries_.size() + 1);
        // Growth changed the mask and moved the slots, so the earlier position no longer holds.
        slot = find_slot(word, word_hash);
    }
    // The offset is the buffer's size before the append, so this must come first.
    entries_.push_back({static_cast<uint32_t>(characters_.size()), static_cast<uint32_t>(word.size())});
    // May move the buffer, which ends the life of views handed out by iteration.
    characters_.append(word);
    table_[slot] = {word_hash, static_cast<uint32_t>(entries_.size())};
    return true;
}

bool WordSet::contains(std::string_view word) const {
    // Also keeps `find_slot` off a table with no slots, as in a new or cleared set.
    if (entries_.empty() || word.empty()) return false;
    return table_[find_slot(word, hash(word))].entry != 0;
}

void WordSet::clear() {
    characters_.clear();
    entries_.clear();
    table_.clear();
}

void WordSet::reserve(std::size_t words, std::size_t characters) {
    characters_.reserve(characters);
    entries_.reserve(words);
    populate_pages(characters_.data(), characters_.capacity());
    populate_pages(entries_.data(), entries_.capacity() * sizeof(Entry));
    grow_table(words);
}

}  // namespace glimdrop
