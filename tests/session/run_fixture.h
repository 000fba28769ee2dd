#pragma once

// A bare run (no controller, no view, its progress in memory) put in a chosen state: a board
// laid out from a picture of letters, a score, a level, a combo, the daily clock, the flags of
// the overlays. It is then played only through the run's two doors, and read through its
// accessors and events.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/dictionary_service.h"
#include "run/run.h"
#include "run/run_setup.h"

namespace glimdrop::testing {

class RunFixture {
public:
    // A run whose word list holds just `words` (lower case), its tutorial already seen.
    explicit RunFixture(std::initializer_list<const char*> words, int64_t seed = 7) : run(with_words(words)) {
        run.progress().complete_tutorial();
        run.set_normal_run_seed(seed);
        run.start(false, DAY, false);
        events();
    }

    // The board as drawn (one string a column, each from the bottom up), nothing selected and
    // no new tile falling; `chosen` then sets whatever else the moment needs.
    template <class Chosen>
    void lay_out(std::initializer_list<const char*> picture, Chosen&& chosen) {
        run.arrange([&](RunSetup& s) {
            s.board = RunSetup::board_from_picture(picture);
            s.selected.clear();
            s.incoming_freeze_remaining = 1e9;
            chosen(s);
        });
    }
    void lay_out(std::initializer_list<const char*> picture) {
        lay_out(picture, [](RunSetup&) {});
    }

    TileRef at(int64_t column, int64_t row) const {
        return run.board().columns[static_cast<size_t>(column)][static_cast<size_t>(row)];
    }
    // Taps these tiles (column, row) in order, through the run's door.
    void tap(std::initializer_list<std::pair<int64_t, int64_t>> tiles) {
        for (auto [column, row] : tiles) run.apply(run_input::Tap{at(column, row)->tile_id});
    }
    void submit() { run.apply(run_input::Submit{}); }
    // `seconds` of frames of a tenth of a second each.
    void frames(double seconds) {
        for (double t = 0.0; t < seconds; t += 0.1) run.advance(100'000);
    }
    std::vector<RunEvent> events() { return run.drain_events(); }

    static constexpr int64_t DAY = 20454;
    Run run;

private:
    static DictionaryService with_words(std::initializer_list<const char*> words) {
        DictionaryService dictionary;
        for (const char* word : words) dictionary.valid_words.insert(word);
        return dictionary;
    }
};

}  // namespace glimdrop::testing
