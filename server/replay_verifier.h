#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "run/run.h"

namespace glimdrop {

// What a score claims of its run, from the request's path and body.
struct ScoreClaim {
    bool daily = false;
    int64_t day = 0;
    int64_t score = 0;
    int64_t words = 0;
    int64_t duration = 0;
    std::optional<bool> featured_found;  // the daily board's
};

// Replays a score's run log on the game's own rules and says whether it is the run the score
// claims: the log's board, day and seed are the path's, its word list is this server's, its
// run replays to the result it claims, and that result is the score's. One instance is used by
// one thread at a time (VerifierPool gives each of its threads one); the word list is loaded
// once, for every log.
class ReplayVerifier {
public:
    struct Verdict {
        bool verified = false;
        std::string error;  // a sentence for the client when not verified
    };

    // `budget`: the processor time one replay may take before the log is refused.
    ReplayVerifier(const std::filesystem::path& word_list, std::chrono::milliseconds budget);

    bool words_loaded() const { return words_loaded_; }
    uint64_t word_list_hash() const { return game_.dictionary().content_hash; }

    // `log`: the log's bytes as the file holds them (decoded from base64).
    Verdict verify(const ScoreClaim& claim, std::string_view log);

private:
    ManualClock wall_;
    FrameClock clock_;
    Run game_;
    std::chrono::milliseconds budget_;
    bool words_loaded_ = false;
};

}  // namespace glimdrop
