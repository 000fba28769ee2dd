#pragma once

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

// The loader one would write first, for comparison: line by line, trim, lower-case, insert
// into a standard set that grows as it goes.
struct NaiveDictionary {
    std::unordered_set<std::string> valid_words;
    std::vector<std::string> long_word_pool;
    std::vector<std::string> five_word_pool;

    void load(const std::string& path) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            const auto first = line.find_first_not_of(" \t\r\v\f");
            if (first == std::string::npos) continue;
            const auto last = line.find_last_not_of(" \t\r\v\f");
            std::string word = line.substr(first, last - first + 1);
            std::transform(word.begin(), word.end(), word.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (word.size() < 3) continue;
            valid_words.insert(word);
            if (word.size() == 5) {
                five_word_pool.push_back(word);
            } else if (word.size() >= 6 && word.size() <= 8) {
                long_word_pool.push_back(word);
            }
        }
    }
};
