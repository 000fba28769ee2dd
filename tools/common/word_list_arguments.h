#pragma once

// The command line the headless tools share: one argument of their own and `--words LIST`, and
// the packaged word list (or the source tree's) when no list is named.

#include <filesystem>
#include <optional>
#include <string>

#include "dictionary/asset_locator.h"
#include "dictionary/dictionary_service.h"

namespace glimdrop::tools {

struct WordListArguments {
    std::string argument;         // the one argument besides the options ("" when none)
    std::filesystem::path words;  // the word list named, else the packaged one ("" when none)
    bool help = false;            // -h or --help
};

// Reads argv; the problem in `problem` and nothing returned when the line is wrong.
inline std::optional<WordListArguments> read_word_list_arguments(int argc, char** argv, std::string& problem) {
    WordListArguments read;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--words") {
            if (i + 1 >= argc) {
                problem = "--words needs a file";
                return std::nullopt;
            }
            read.words = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            read.help = true;
        } else if (read.argument.empty()) {
            read.argument = arg;
        } else {
            problem = "unexpected argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (read.words.empty()) read.words = AssetLocator::find(DictionaryService::WORD_LIST_ASSET);
#ifdef GLIMDROP_SOURCE_ASSETS
    if (read.words.empty()) read.words = std::filesystem::path(GLIMDROP_SOURCE_ASSETS) / DictionaryService::WORD_LIST_ASSET;
#endif
    return read;
}

}  // namespace glimdrop::tools
