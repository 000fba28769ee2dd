// glimdrop-replay FILE [--words LIST]
//
// Replays a run log without a window, a sound or a save file and prints the replayed result
// as one line of JSON. Exit 0: the replay gives the result the log claims; 1: it does not (the
// line names the fields that differ); 2: the log is refused (damaged, cut short, of a newer
// format or of another word list), or the command line is wrong.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/word_list_arguments.h"
#include "replay/run_log_reader.h"
#include "replay/run_replayer.h"

namespace {

int usage(const std::string& problem) {
    std::cerr << "glimdrop-replay: " << problem << "\n"
              << "usage: glimdrop-replay FILE [--words LIST]\n"
              << "  FILE  a run log (.gdrl)\n"
              << "  LIST  the word list (default: the packaged one)\n";
    return 2;
}

int refused(const std::string& error) {
    nlohmann::json line;
    line["ok"] = false;
    line["error"] = error;
    std::cout << line.dump() << std::endl;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string problem;
    const auto arguments = glimdrop::tools::read_word_list_arguments(argc, argv, problem);
    if (!arguments) return usage(problem);
    if (arguments->help) {
        usage("replays a run log and checks its result");
        return 0;
    }
    if (arguments->argument.empty()) return usage("no run log named");
    const std::filesystem::path file = arguments->argument;
    const std::filesystem::path& words = arguments->words;

    const glimdrop::RunLogReader::Reading reading = glimdrop::RunLogReader::read_file(file);
    if (!reading.log) return refused(reading.error);

    // The word list's count line goes to stderr: stdout holds the one line of JSON.
    auto* previous = std::cout.rdbuf(std::cerr.rdbuf());
    glimdrop::RunReplayer replayer(words);
    std::cout.rdbuf(previous);
    if (!replayer.words_loaded()) return refused("the word list cannot be read");
    const glimdrop::RunReplayer::Outcome outcome = replayer.replay(*reading.log);
    if (outcome.status == glimdrop::RunReplayer::Outcome::Status::REFUSED) return refused(outcome.error);
    std::cout << glimdrop::RunReplayer::json_line(outcome) << std::endl;
    return outcome.status == glimdrop::RunReplayer::Outcome::Status::MATCHES ? 0 : 1;
}
