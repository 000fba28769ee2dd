// glimdrop-daily-preview DAY [--words FILE]
//
// Prints, as JSON, the Daily Challenge puzzle of a day number: the seed, the featured word and
// the eight tiles of the opening board, which every player of that day meets. The run is
// started exactly as the game starts it, without a screen, and nothing is saved.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/word_list_arguments.h"
#include "session/game_manager.h"

namespace {

const char* kind_name(glimdrop::TileType kind) {
    using glimdrop::TileType;
    switch (kind) {
        case TileType::NORMAL:
            return "NORMAL";
        case TileType::WILDCARD:
            return "WILDCARD";
        case TileType::DOUBLE_SCORE:
            return "DOUBLE_SCORE";
        case TileType::TRIPLE_SCORE:
            return "TRIPLE_SCORE";
        case TileType::FREEZE:
            return "FREEZE";
        case TileType::BOMB:
            return "BOMB";
        case TileType::WORD_SPARK:
            return "WORD_SPARK";
        case TileType::COLUMN_CLEAR:
            return "COLUMN_CLEAR";
    }
    return "NORMAL";
}

int usage(const std::string& problem) {
    std::cerr << "glimdrop-daily-preview: " << problem << "\n"
              << "usage: glimdrop-daily-preview DAY [--words FILE]\n"
              << "  DAY   a day number: whole local days since 1970-01-01 (19877 is 2024-06-03)\n"
              << "  FILE  the word list (default: the packaged one)\n";
    return 2;
}

bool parse_day(const std::string& text, int64_t& day) {
    if (text.empty() || text.size() > 9) return false;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return false;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    day = std::stoll(text);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string problem;
    const auto arguments = glimdrop::tools::read_word_list_arguments(argc, argv, problem);
    if (!arguments) return usage(problem);
    if (arguments->help) {
        usage("prints a day's Daily Challenge puzzle");
        return 0;
    }
    const std::string& day_text = arguments->argument;
    const std::filesystem::path& words = arguments->words;
    int64_t day = 0;
    if (!parse_day(day_text, day))
        return usage(day_text.empty() ? "no day given" : "not a day number: \"" + day_text + "\"");

    std::error_code error;
    if (!std::filesystem::is_regular_file(words, error)) {
        std::cerr << "glimdrop-daily-preview: no word list at " << words << "\n";
        return 1;
    }

    // No save file: a daily run reads nothing from it at its start and writes nothing.
    glimdrop::GameManager game("", words.string());
    {
        // The word list's own line goes to stderr, to keep stdout pure JSON.
        std::fflush(stdout);
        auto* previous = std::cout.rdbuf(std::cerr.rdbuf());
        game.run().load_dictionary();
        std::cout.rdbuf(previous);
    }
    if (game.run().dictionary().long_word_pool.empty()) {
        std::cerr << "glimdrop-daily-preview: the word list holds no long words: no featured word\n";
        return 1;
    }
    game.start_run(true, day, true);

    const auto date = glimdrop::date_for_day(day);
    char date_text[32];
    std::snprintf(date_text, sizeof date_text, "%04lld-%02lld-%02lld", static_cast<long long>(date.year),
                  static_cast<long long>(date.month), static_cast<long long>(date.day));

    nlohmann::ordered_json out;
    out["day"] = day;
    out["date"] = date_text;
    out["seed"] = glimdrop::daily_seed(day);
    out["featured_word"] = game.daily_featured_for_day(day);
    out["tiles"] = nlohmann::ordered_json::array();
    std::vector<glimdrop::TileRef> tiles = game.run().board().all_tiles();
    std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) { return a->tile_id < b->tile_id; });
    for (const glimdrop::TileRef& tile : tiles) {
        nlohmann::ordered_json entry;
        entry["id"] = tile->tile_id;
        entry["column"] = tile->column;
        entry["row"] = tile->row;
        entry["letter"] = tile->letter;
        entry["kind"] = kind_name(tile->special_type);
        out["tiles"].push_back(entry);
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}
