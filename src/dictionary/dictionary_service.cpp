#include "dictionary/dictionary_service.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <system_error>

#include "dictionary/asset_locator.h"
#include "dictionary/word_text.h"

namespace glimdrop {

namespace {

constexpr char MISSING_MESSAGE[] = "Word dictionary is missing";

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The whole file, read at once; false when it can't be opened or read.
bool read_whole_file(const std::filesystem::path& path, std::string& contents) {
    contents.clear();
    if (path.empty()) return false;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return false;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return false;
    const auto expected = std::filesystem::file_size(path, error);
    if (!error) contents.reserve(static_cast<std::size_t>(expected));
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) contents.append(chunk, got);
    return std::ferror(file.get()) == 0;
}

}  // namespace

DictionaryService::DictionaryService() : word_list_(AssetLocator::find(WORD_LIST_ASSET)) {}

DictionaryService::DictionaryService(std::filesystem::path word_list) : word_list_(std::move(word_list)) {}

bool DictionaryService::load_dictionary() {
    valid_words.clear();
    long_word_pool.clear();
    five_word_pool.clear();

    std::string contents;
    if (!read_whole_file(word_list_, contents)) {
        std::cerr << MISSING_MESSAGE << std::endl;
        return false;
    }

    std::string_view rest(contents);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a byte-order mark

    const auto lines = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1;
    valid_words.reserve(lines, rest.size());
    five_word_pool.reserve(lines / 8);
    long_word_pool.reserve(lines / 2);

    // Lines are trimmed and lower-cased in place, in our own copy of the file.
    char* at = contents.data() + (contents.size() - rest.size());
    char* const end = contents.data() + contents.size();
    while (at < end) {
        char* line_end = static_cast<char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (line_end == nullptr) line_end = end;
        char* first = at;
        char* last = line_end;
        at = line_end + 1;
        while (first < last && is_blank(*first)) ++first;
        while (last > first && is_blank(last[-1])) --last;
        if (last - first < MIN_WORD_LENGTH) continue;
        for (char* c = first; c < last; ++c) *c = lower_ascii(*c);

        const std::string_view word(first, static_cast<std::size_t>(last - first));
        const int64_t length = word_text::character_count(word);
        if (length < MIN_WORD_LENGTH) continue;
        valid_words.insert(word);
        if (length == SPARK_WORD_LENGTH) {
            five_word_pool.emplace_back(word);
        } else if (length >= 6 && length <= 8) {
            long_word_pool.emplace_back(word);
        }
    }

    std::cout << "Glimdrop dictionary loaded: " << valid_words.size() << " words" << std::endl;
    return true;
}

bool DictionaryService::is_valid_word(std::string_view word) const {
    if (word_text::character_count(word) < MIN_WORD_LENGTH) return false;
    return valid_words.contains(word_text::lower(word));
}

std::vector<std::string> DictionaryService::sample_long_words(RandomGenerator& rng, int64_t count) const {
    return sample_pool(long_word_pool, rng, count);
}

std::vector<std::string> DictionaryService::sample_five_words(RandomGenerator& rng, int64_t count) const {
    return sample_pool(five_word_pool, rng, count);
}

std::vector<std::string> DictionaryService::sample_pool(const std::vector<std::string>& pool, RandomGenerator& rng,
                                                        int64_t count) {
    std::vector<std::string> picked;
    if (pool.empty() || count <= 0) return picked;

    // The target is count, or fewer when the pool holds fewer distinct words. Counting the
    // distinct words stops as soon as there are enough of them.
    std::size_t target = 0;
    {
        const auto wanted = static_cast<std::size_t>(std::min<int64_t>(count, static_cast<int64_t>(pool.size())));
        WordSet distinct;
        distinct.reserve(wanted, wanted * 8);
        for (const std::string& word : pool) {
            if (distinct.insert(word) && distinct.size() == wanted) break;
        }
        target = distinct.size();
    }

    WordSet seen;
    seen.reserve(target, target * 8);
    picked.reserve(target);
    const auto last_index = static_cast<int64_t>(pool.size()) - 1;
    while (picked.size() < target) {
        const std::string& word = pool[static_cast<std::size_t>(rng.randi_range(0, last_index))];
        if (seen.insert(word)) picked.push_back(word);
    }
    return picked;
}

}  // namespace glimdrop
