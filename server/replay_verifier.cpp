/*
 * Decides whether a score's run log holds up by playing it again. verify() first reads the log and
 * compares its header with the claim, which costs little, and only then drives the game through
 * RunPlayback under a processor-time budget. The result is held against the log's own figures and
 * then against the claim's. The game and its clock are members used again for each log, so each
 * replay must set the clock before it starts and leave the run before verify() returns.
 */
#include "replay/run_result.h"
#include "replay_verifier.h"

#include <time.h>

#include "replay/run_log_reader.h"
#include "replay/run_playback.h"

namespace glimdrop {

namespace {

// The processor time this thread has used: a busy machine does not make a log too slow.
std::chrono::nanoseconds thread_time() {
    // Two readings can be compared only when taken on the same thread, as the deadline and its
    // checks in verify() are.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The frames played between two looks at the budget.
constexpr size_t FRAMES_PER_LOOK = 512;

ReplayVerifier::Verdict refused(std::string error) { return {false, std::move(error)}; }

// Puts a comma before each name but the first: score and words become "score, words".
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// Called when the reader gave no log. The reader's own error text is used for the problems without
// a sentence here.
std::string reader_sentence(const RunLogReader::Reading& reading) {
    switch (reading.problem) {
        case RunLogReader::Problem::NEWER_FORMAT:
            return "The run log is of a newer format than this server reads.";
        case RunLogReader::Problem::TRUNCATED:
            return "The run log is cut short.";
        case RunLogReader::Problem::TOO_LARGE:
            return "The run log is longer than a run can be.";
        case RunLogReader::Problem::NOT_A_LOG:
            return "The replay is not a run log.";
        default:
            return "The run log is damaged: " + reading.error + ".";
    }
}

}  // namespace

ReplayVerifier::ReplayVerifier(const std::filesystem::path& word_list, std::chrono::milliseconds budget)
    : clock_(&wall_),
      game_(word_list.empty() ? DictionaryService() : DictionaryService(word_list.string())),
      budget_(budget) {
    // With an empty path or a list that fails to load this stays false, and verify() refuses each
    // log without reading it.
    words_loaded_ = !word_list.empty() && game_.load_dictionary();
}

ReplayVerifier::Verdict ReplayVerifier::verify(const ScoreClaim& claim, std::string_view bytes) {
    if (!words_loaded_) return refused("This server cannot replay runs just now.");
    const RunLogReader::Reading reading = RunLogReader::read(bytes);
    if (!reading.log) return refused(reader_sentence(reading));
    const RunLog& log = *reading.log;
    const RunLogHeader& h = log.header;

    // Its board, day and seed are the path's.
    const RunLogHeader::BoardKind kind = claim.daily ? RunLogHeader::BoardKind::DAILY : RunLogHeader::BoardKind::NORMAL;
    // A practice log matches neither board, so it is caught here too and gets its own sentence.
    if (h.kind != kind) {
        return refused(h.kind == RunLogHeader::BoardKind::PRACTICE
                           ? "The run log is of a practice run, which no board takes."
                           : "The run log is of the other board.");
    }
    // A normal run goes to the day it ended on, which is the day it began or, for a run across
    // midnight, a later one.
    const int64_t days_played = log.result.duration_seconds / 86400 + 1;
    // A daily log must carry the claim's exact day. A normal run of 90000 seconds gives 90000 /
    // 86400 + 1 = 2, so a log begun on day 100 may be claimed for days 100 to 102, but not for 99
    // or 103.
    if (claim.daily ? h.day != claim.day : (h.day > claim.day || claim.day - h.day > days_played)) {
        return refused("The run log is of another day.");
    }
    // Another word list could score the same moves differently, so both version and content hash
    // must match before a replay means anything.
    if (h.word_list_version != DictionaryService::VERSION || h.word_list_hash != game_.dictionary().content_hash) {
        return refused("The run log was played with another word list than this server's.");
    }

    // The run, played again from its log, frame by frame within the budget.
    wall_.unix_seconds = static_cast<double>(h.day) * 86400.0 + 43200.0;
    // The clock stands at noon UTC of the log's day, not of today: day 20000 gives 1728043200
    // seconds. With no offset, the local day is that day too.
    wall_.offset_minutes = 0;
    RunPlayback playback(game_, clock_, log);
    std::string error;
    if (!playback.start(error)) {
        game_.leave();
        return refused("The run log cannot be replayed: " + error + ".");
    }
    const auto deadline = thread_time() + budget_;
    bool ended_early = false;
    bool too_slow = false;
    while (playback.step()) {
        // A run that is over while the log still has steps left is not the run the log describes.
        if (!game_.run_in_progress() && !playback.done()) {
            ended_early = true;
            break;
        }
        // The clock is read once in 512 frames to keep its cost out of the loop, so a replay may
        // pass the budget by up to that many frames.
        if (playback.frame() % FRAMES_PER_LOOK == 0 && thread_time() > deadline) {
            too_slow = true;
            break;
        }
    }
    // True only when the run finished just as the log ran out. A log that stops with the run still
    // going fails here.
    const bool ended = !game_.run_in_progress() && !ended_early;
    const RunLogResult r = run_result(game_);
    // Nothing of the replayed run goes on.
    game_.leave();
    // Asked before the end of the run, because a replay stopped for time has usually not ended and
    // would get the wrong sentence.
    if (too_slow) return refused("The run log takes longer to replay than this server allows.");
    if (!ended) return refused("The run log's run does not end where its log does.");

    const RunLogResult& logged = log.result;
    std::vector<std::string> differs;
    if (r.score != logged.score) differs.push_back("score");
    if (r.words != logged.words) differs.push_back("words");
    if (r.duration_seconds != logged.duration_seconds) differs.push_back("duration");
    if (r.featured_found != logged.featured_found) differs.push_back("featured_found");
    if (r.longest_word != logged.longest_word) differs.push_back("longest word");
    if (r.best_combo != logged.best_combo) differs.push_back("best combo");
    if (!differs.empty())
        return refused("The run log's run does not replay to the result it claims: " + joined(differs) + ".");

    // The list is empty again at this point, since any difference from the log has already
    // returned. Longest word and best combo are not compared, as a claim does not carry them.
    if (r.score != claim.score) differs.push_back("score");
    if (r.words != claim.words) differs.push_back("words");
    if (r.duration_seconds != claim.duration) differs.push_back("duration");
    // A daily claim without the field counts as false; for a normal board it is not compared.
    if (claim.daily && r.featured_found != claim.featured_found.value_or(false)) differs.push_back("featured_found");
    if (!differs.empty()) return refused("The score is not what its run made: " + joined(differs) + ".");
    return {true, {}};
}

}  // namespace glimdrop
