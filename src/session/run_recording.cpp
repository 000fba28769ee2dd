// The run's log: begun when a run starts, finished when it ends, kept where it is worth keeping.
#include "replay/run_result.h"
#include "base/word_text.h"
#include "session/game_manager.h"
#include "base/json_values.h"

namespace glimdrop {

// The header copies the run and the save as they stand at this call, so the run's mode, day and
// seed must be set by then, and no word may yet have changed the charges or first steps.
void GameManager::_begin_recording() {
    // A run played back from its log is not recorded again.
    if (replay != nullptr) {
        // `advance` and `apply` call the recorder during a replay too.
        recorder.abandon();
        return;
    }
    RunLogHeader header;
    header.game_version = GAME_VERSION;
    header.word_list_version = DictionaryService::VERSION;
    header.word_list_hash = run_.dictionary().content_hash;
    header.kind = !run_.daily_mode()           ? RunLogHeader::BoardKind::NORMAL
                  : run_.daily_archive_mode() ? RunLogHeader::BoardKind::PRACTICE
                                            : RunLogHeader::BoardKind::DAILY;
    header.day = run_.daily_day();
    header.seed = static_cast<uint64_t>(run_.run_seed());
    // Microseconds into the current millisecond, kept in 0 to 999 even for a negative time: 1500
    // gives 500, -1 gives 999.
    header.clock_phase = ((run_.time_microseconds() % 1000) + 1000) % 1000;
    header.tutorial_shown = !run_.daily_mode() && !saves.tutorial_complete();
    header.storm_charges = saves.storm_charges();
    const nlohmann::json& steps = saves.first_steps();
    header.first_step_words = std::clamp<int64_t>(JsonValues::whole(steps, "valid_words", 0), 0, 3);
    header.first_step_words_rewarded = JsonValues::flag(steps, "words_rewarded", false);
    header.first_step_power = JsonValues::flag(steps, "power_used", false);
    header.first_step_score = JsonValues::flag(steps, "score_500", false);
    recorder.begin(header);
}

void GameManager::_record_frame(int64_t delta_microseconds) {
    // Goes first because a report can apply a pause, which then enters the log ahead of this
    // frame's delta.
    _tell_save_reports();
    // Clamped before the cast, which would turn -1 into 4294967295.
    recorder.frame(static_cast<uint32_t>(std::clamp<int64_t>(delta_microseconds, 0, UINT32_MAX)));
}

void GameManager::_finish_recording() {
    if (!recorder.recording()) {
        // Otherwise an earlier run's log would be kept or sent with this run's score.
        last_run_log.reset();
        return;
    }
    last_run_log = recorder.finish(run_result(run_));
}

void GameManager::_keep_run_log() {
    if (run_logs == nullptr || !last_run_log) return;
    if (last_run_log->header.kind == RunLogHeader::BoardKind::DAILY) {
        run_logs->keep_daily(*last_run_log, today());
        return;
    }
    // Practice runs stop here.
    if (last_run_log->header.kind != RunLogHeader::BoardKind::NORMAL) return;
    std::vector<RunLogStore::TopTenKey> top_ten;
    const nlohmann::json rows = saves.record().value("recent_scores", nlohmann::json::array());
    // `value` returns whatever is stored under the key, so anything but an array leaves the list
    // empty.
    if (rows.is_array()) {
        for (const nlohmann::json& row : rows) {
            if (!row.is_object()) continue;
            top_ten.push_back({JsonValues::whole(row, "score", 0), JsonValues::whole(row, "words", 0),
                               JsonValues::whole(row, "duration", 0), JsonValues::text(row, "longest_word", "")});
        }
    }
    run_logs->keep_normal(*last_run_log, std::move(top_ten));
}

}  // namespace glimdrop
