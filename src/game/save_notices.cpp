// Telling the player when progress stops reaching the save file, and when it does again.
#include <cstdio>

#include "game/game_manager.h"

namespace glimdrop {

std::string GameManager::_save_notice_text(const SaveWriteReport& report) {
    if (report.saving) return "Saving works again: your progress is safe.";
    return "Your progress can't be saved: " + report.reason + ". The game keeps trying.";
}

void GameManager::_tell_save_reports() {
    for (const SaveWriteReport& report : saves.take_write_reports()) {
        const std::string text = _save_notice_text(report);
        std::fprintf(stderr, "glimdrop: %s\n", text.c_str());
        std::fflush(stderr);
        // The run waits while the player reads it.
        if (running) _toggle_pause();
        if (view != nullptr) view->show_save_notice(text, !report.saving);
    }
}

}  // namespace glimdrop
