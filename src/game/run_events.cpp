// What happened in a run, told as typed events beside the calls to the screen, for whoever
// draws or plays the run to drain once a frame.

#include "game/game_manager.h"

namespace glimdrop {

std::vector<RunEvent> GameManager::drain_events() {
    std::vector<RunEvent> drained;
    drained.swap(events_);
    return drained;
}

void GameManager::_tell(RunEvent event) {
    // The sound is heard at the moment it is told; the screens read the events at their drain.
    sound.hear(event);
    events_.push_back(std::move(event));
}

std::vector<int64_t> GameManager::_ids(const std::vector<TileRef>& tiles) {
    std::vector<int64_t> ids;
    ids.reserve(tiles.size());
    for (const TileRef& tile : tiles) ids.push_back(tile->tile_id);
    return ids;
}

}  // namespace glimdrop
