// Telling the player when progress stops reaching the save file, and when it does again.
#include <cstdio>

#include "session/game_manager.h"

namespace glimdrop {

std::string GameManager::_save_notice_text(const SaveWriteReport& report) {
    if (report.saving) return "Saving works again: your progress is safe.";
    return "Your progress can't be saved: " + report.reason + ". The game keeps trying.";
}

std::string GameManager::_run_log_notice_text(const SaveWriteReport& report) {
    if (report.saving) return "Replays are kept again.";
    return "This run's replay can't be kept: " + report.reason + ".";
}

void GameManager::_tell_save_reports() {
    const auto tell = [this](const std::string& text, bool failing) {
        std::fprintf(stderr, "glimdrop: %s\n", text.c_str());
        std::fflush(stderr);
        // The run waits while the player reads it: an input like the pause button, so that
        // the run's log has it.
        if (run_.running()) apply(run_input::Pause{});
        if (view != nullptr) view->show_save_notice(text, failing);
    };
    for (const SaveWriteReport& report : saves.take_write_reports()) tell(_save_notice_text(report), !report.saving);
    if (run_logs == nullptr) return;
    for (const SaveWriteReport& report : run_logs->take_reports()) tell(_run_log_notice_text(report), !report.saving);
}

}  // namespace glimdrop
