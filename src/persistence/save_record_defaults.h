#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

#include "dictionary/dictionary_service.h"

namespace glimdrop {

// The record a new player starts with, its nested records, and the repair of a loaded record
// whose top-level values have the wrong type.
class SaveRecordDefaults {
public:
    // The word-list version stamped into a new record.
    static constexpr const char* DICTIONARY_VERSION = DictionaryService::VERSION;
    // Top-level keys of the record.
    static constexpr size_t KEY_COUNT = 28;

    // All top-level keys with their defaults, in the record's own order.
    static nlohmann::json record();
    // The default of one top-level key (null for a key the record does not list).
    static const nlohmann::json& fallback(const char* key);
    // The four missions' progress, nothing done.
    static nlohmann::json first_steps();
    // The eight lifetime counters at their starting values.
    static nlohmann::json achievement_stats();

    // Makes every top-level key of `data` readable as its type: a value of the wrong type
    // (or a missing key) becomes the default, and a whole number held as a real becomes an
    // integer (truncated toward zero). The three nested records are left alone: the
    // operations that use them repair them. Keys the record does not list are untouched.
    static void normalise(nlohmann::json& data);
};

}  // namespace glimdrop
