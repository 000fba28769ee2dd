// Rewrites a growing save record as fast as it can until it is killed. Before each write it
// prints the number of the record it is about to write, so whoever kills it knows the file
// must hold either that record or the one before it. Records are numbered by the newest
// practice day in the history; the numbering carries on from whatever the file holds.
// With --writer-thread the writes go through the save's writer thread, as in the game.
#include <cstdio>
#include <string>

#include <unistd.h>

#include "persistence/save_manager.h"
#include "base/json_values.h"

int main(int argc, char** argv) {
    const bool threaded = argc == 3 && std::string(argv[2]) == "--writer-thread";
    if (argc != 2 && !threaded) {
        std::fprintf(stderr, "usage: save_crash_writer <save file> [--writer-thread]\n");
        return 2;
    }
    glimdrop::SaveManager saves(argv[1]);
    saves.load_data();
    if (threaded) {
        saves.use_writer_thread();
    }
    const auto& history = saves.record_for_fixtures()["daily_history"];
    int64_t n = history.empty() ? 0 : glimdrop::JsonValues::whole(history[0], "day", 0);
    while (true) {
        ++n;
        const std::string line = std::to_string(n) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return 1;
        }
        // Unknown keys travel with the record; this one makes every write a different size.
        saves.record_for_fixtures()["crash_probe"] = std::string(static_cast<size_t>(n * 37 % 5000), 'a' + n % 26);
        saves.record_daily_practice(n, n * 7, "glimmer", n % 2 == 0);
    }
}
