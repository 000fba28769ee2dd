#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/clock.h"
#include "run/run.h"
#include "replay/run_log.h"

namespace glimdrop {

// Replays run logs without a screen, a sound or a save file, and tells whether each gives the
// result it claims. The word list is loaded once, for every log replayed.
class RunReplayer {
public:
    struct Outcome {
        enum class Status { MATCHES, DIFFERS, REFUSED };
        Status status = Status::REFUSED;
        std::string error;                // REFUSED: why
        RunLogResult result;              // what the replay gave
        std::vector<std::string> differs;  // DIFFERS: the fields, by their JSON names
        bool ended = false;               // the run ended (with its last frame)
        size_t frames = 0;
    };

    // `word_list`: empty for the packaged list.
    explicit RunReplayer(const std::filesystem::path& word_list = {});

    bool words_loaded() const { return words_loaded_; }
    Outcome replay(const RunLog& log);
    // The run as the last replay left it (its board, its score...).
    const Run& game() const { return game_; }

    // The outcome as one line of JSON.
    static std::string json_line(const Outcome& outcome);

private:
    ManualClock wall_;
    FrameClock clock_;
    Run game_;
    bool words_loaded_ = false;
};

}  // namespace glimdrop
