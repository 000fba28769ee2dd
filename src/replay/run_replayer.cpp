/*
 * Plays a log on a Run of its own, reads the result off that run and compares it field by field
 * with the claim. The constructor loads the dictionary once; each replay then sets the wall clock,
 * starts a playback, steps it through the frames and leaves the run, so one Run serves log after
 * log. json_line works from the outcome alone.
 */
#include "replay/run_result.h"
#include "replay/run_replayer.h"

#include <nlohmann/json.hpp>

#include "replay/run_playback.h"

namespace glimdrop {

RunReplayer::RunReplayer(const std::filesystem::path& word_list)
    : clock_(&wall_), game_(word_list.empty() ? DictionaryService() : DictionaryService(word_list.string())) {
    words_loaded_ = game_.load_dictionary();
}

RunReplayer::Outcome RunReplayer::replay(const RunLog& log) {
    // Begins as REFUSED, so the early return below needs only the error that start() wrote.
    Outcome outcome;
    // The wall clock at noon of the log's day: a normal run takes its day from it.
    wall_.unix_seconds = static_cast<double>(log.header.day) * 86400.0 + 43200.0;
    wall_.offset_minutes = 0;
    RunPlayback playback(game_, clock_, log);
    if (!playback.start(outcome.error)) return outcome;
    bool ended_early = false;
    while (playback.step()) {
        // A run that ends with frames still to play stops here and counts as differing, even if
        // all six result fields match. Ending on the last frame is the normal case, since done()
        // is true by then.
        if (!game_.run_in_progress() && !playback.done()) {
            ended_early = true;
            break;
        }
    }
    outcome.frames = playback.frame();
    outcome.ended = !game_.run_in_progress() && !ended_early;

    outcome.result = run_result(game_);
    const RunLogResult& r = outcome.result;
    const RunLogResult& claimed = log.result;
    // Covers both mismatches: the run ended too soon, or was still going after the last frame.
    if (ended_early || game_.run_in_progress()) outcome.differs.push_back("ended");
    if (r.score != claimed.score) outcome.differs.push_back("score");
    if (r.words != claimed.words) outcome.differs.push_back("words");
    if (r.duration_seconds != claimed.duration_seconds) outcome.differs.push_back("duration_seconds");
    if (r.featured_found != claimed.featured_found) outcome.differs.push_back("featured_found");
    if (r.longest_word != claimed.longest_word) outcome.differs.push_back("longest_word");
    if (r.best_combo != claimed.best_combo) outcome.differs.push_back("best_combo");
    outcome.status = outcome.differs.empty() ? Outcome::Status::MATCHES : Outcome::Status::DIFFERS;
    // Nothing of the replayed run goes on.
    game_.leave();
    return outcome;
}

std::string RunReplayer::json_line(const Outcome& outcome) {
    nlohmann::json line;
    line["ok"] = outcome.status == Outcome::Status::MATCHES;
    // A refused log was never played, so its line holds only "ok" and "error" rather than a result
    // full of defaults.
    if (outcome.status == Outcome::Status::REFUSED) {
        line["error"] = outcome.error;
        return line.dump();
    }
    const RunLogResult& r = outcome.result;
    line["score"] = r.score;
    line["words"] = r.words;
    line["duration_seconds"] = r.duration_seconds;
    line["featured_found"] = r.featured_found;
    line["longest_word"] = r.longest_word;
    line["best_combo"] = r.best_combo;
    line["ended"] = outcome.ended;
    line["frames"] = outcome.frames;
    if (!outcome.differs.empty()) line["differs"] = outcome.differs;
    return line.dump();
}

}  // namespace glimdrop
