#pragma once

#include <initializer_list>
#include <string>

#include "run/board_manager.h"
#include "run/random_service.h"
#include "run/run_state.h"

namespace glimdrop {

// A run in a chosen state: every field of its state, its board and its random source. Tests
// and the screenshot tour lay out the moments they check or show with it (Run::setup and
// Run::set_up); the game itself never does.
struct RunSetup : RunState {
    BoardManager board;
    RandomService random{0};

    // A board laid out from a picture of letters: one string a column, from column 0, each
    // from the bottom up; 'Q' stands for the "QU" tile. The tiles are numbered from 1 in the
    // order they are laid.
    static BoardManager board_from_picture(std::initializer_list<const char*> columns) {
        BoardManager laid;
        int64_t column = 0;
        for (const char* letters : columns) {
            for (const char* p = letters; *p != '\0'; ++p) laid.place(*p == 'Q' ? "QU" : std::string(1, *p), column);
            ++column;
        }
        return laid;
    }
};

}  // namespace glimdrop
