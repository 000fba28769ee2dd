/*
 * Loads a file of one word per line into a set for membership and two pools for random draws, then
 * answers from those. The constructors only note the path, so `load_dictionary` must run before a
 * query can find anything. The file is held just while loading, as the set and the pools keep
 * their own copies. Loading and lookup lower-case ASCII letters alike, which is what makes their
 * texts match.
 */
#include "dictionary/dictionary_service.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <system_error>

#include "dictionary/asset_locator.h"
#include "dictionary/page_populate.h"
#include "base/word_text.h"

namespace glimdrop {

namespace {

constexpr char MISSING_MESSAGE[] = "Word dictionary is missing";

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The whole file, in memory at once: mapped with every page brought in by one call (a cold
// start pays no fault per page and makes no copy), or read whole where it can't be mapped.
class WholeFile {
public:
    explicit WholeFile(const std::filesystem::path& path) {
        if (path.empty()) return;
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) return;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat info {};
        // An empty file is kept from mmap, which refuses a length of zero.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
            void* at =
                ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (at != MAP_FAILED) {
                mapped_ = static_cast<const char*>(at);
                size_ = static_cast<std::size_t>(info.st_size);
                ok_ = true;
            }
        }
        // Takes over for empty files, anything that isn't a regular file, and failed mappings. An
        // empty file ends up as a success with no text. The descriptor can be closed next in
        // either case, because a mapping outlives it.
        if (!ok_) ok_ = read_all(fd);
        ::close(fd);
    }
    ~WholeFile() {
        if (mapped_ != nullptr) ::munmap(const_cast<char*>(mapped_), size_);
    }
    // A copy would unmap the same pages a second time.
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    bool ok() const { return ok_; }
    // The view points into this object's memory and must not outlive it.
    std::string_view text() const {
        return mapped_ != nullptr ? std::string_view(mapped_, size_) : std::string_view(read_);
    }

private:
    // Appends chunks until a read returns 0, the end of the file. After an error the part already
    // read stays in `read_`, but `ok()` is false.
    bool read_all(int fd) {
        char chunk[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got == 0) return true;
            if (got < 0) {
                // A signal cut the call short before it read anything, so it is simply tried
                // again.
                if (errno == EINTR) continue;
                return false;
            }
            read_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    const char* mapped_ = nullptr;
    std::size_t size_ = 0;
    std::string read_;
    bool ok_ = false;
};

}  // namespace

// When no root holds the list the path is empty, and the later load reports it as missing.
DictionaryService::DictionaryService() : word_list_(AssetLocator::find(WORD_LIST_ASSET)) {}

DictionaryService::DictionaryService(std::filesystem::path word_list) : word_list_(std::move(word_list)) {}

bool DictionaryService::load_dictionary() {
    valid_words.clear();
    long_word_pool.clear();
    five_word_pool.clear();

    // Must stay alive until the loop ends, as `rest` and the line pointers look into its memory.
    const WholeFile file(word_list_);
    if (!file.ok()) {
        std::cerr << MISSING_MESSAGE << std::endl;
        return false;
    }

    std::string_view rest = file.text();
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a byte-order mark

    // One more than the newlines, for a last line without one. Blank and short lines make this an
    // upper bound on the words.
    const auto lines = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1;
    valid_words.reserve(lines, rest.size());
    // The shares of an eighth and a half are estimates, not limits: a pool that needs more grows
    // as usual.
    five_word_pool.reserve(lines / 8);
    long_word_pool.reserve(lines / 2);
    // Needs the reserve above, which fixes the address and capacity; growing later would move the
    // pool to other pages.
    populate_pages(five_word_pool.data(), five_word_pool.capacity() * sizeof(std::string));
    populate_pages(long_word_pool.data(), long_word_pool.capacity() * sizeof(std::string));

    // Each line trimmed and lower-cased into one reused buffer (no allocation per word).
    std::string lower;
    const char* at = rest.data();
    const char* const end = rest.data() + rest.size();
    while (at < end) {
        const char* line_end = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (line_end == nullptr) line_end = end;
        const char* first = at;
        const char* last = line_end;
        // Moves on before the trimming, so that the `continue`s below can't repeat the same line.
        at = line_end + 1;
        while (first < last && is_blank(*first)) ++first;
        while (last > first && is_blank(last[-1])) --last;
        // A text never has more characters than bytes, so this drops short lines before the copy.
        // "né" has 3 bytes and passes here, but its 2 characters fail the check below.
        if (last - first < MIN_WORD_LENGTH) continue;
        lower.assign(first, last);
        for (char& c : lower) c = lower_ascii(c);

        const std::string_view word(lower);
        const int64_t length = word_text::character_count(word);
        if (length < MIN_WORD_LENGTH) continue;
        // The result is ignored: a repeated word leaves the set as it is but still joins its pool
        // again, which raises its chance of being drawn.
        valid_words.insert(word);
        // Words of 3, 4 or more than 8 characters are valid but go into neither pool.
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

// Works in two passes: the first finds how many distinct words can be had, the second draws until
// it has them. With a pool of "apple" twice and a count of 5, wanted is 2 and target is 1; drawing
// for 2 would never end.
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
        // Eight bytes a word is only a starting size; longer words make the buffer grow.
        distinct.reserve(wanted, wanted * 8);
        for (const std::string& word : pool) {
            if (distinct.insert(word) && distinct.size() == wanted) break;
        }
        target = distinct.size();
    }

    WordSet seen;
    seen.reserve(target, target * 8);
    picked.reserve(target);
    // `randi_range` includes both ends, so the top is the last index, not the size.
    const auto last_index = static_cast<int64_t>(pool.size()) - 1;
    while (picked.size() < target) {
        const std::string& word = pool[static_cast<std::size_t>(rng.randi_range(0, last_index))];
        // The generator has moved on even for a repeat, so a change in the pool's content or order
        // can shift what the same generator gives afterwards.
        if (seen.insert(word)) picked.push_back(word);
    }
    return picked;
}

}  // namespace glimdrop
