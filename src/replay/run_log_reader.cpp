/*
 * Turns a run log's bytes back into a RunLog, or into a refusal with a problem and a message.
 * read_file() loads the file and passes it to read(), which checks the prefix, has inflate_body()
 * unpack the rest and gives the result to BodyParser. The parser takes the fields in the order
 * RunLogWriter::body() writes them, so the two must change together. Counts are checked against
 * the bytes at hand before memory is reserved for them, and the first failed check ends the
 * reading.
 */
#include "replay/run_log_reader.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <limits>

#include "replay/run_log_writer.h"
#include "replay/varint_reader.h"

namespace glimdrop {

namespace {

using Problem = RunLogReader::Problem;
using Reading = RunLogReader::Reading;

// Leaves `log` empty. `problem` must not be NONE here, since read() takes NONE from inflate_body()
// as success.
Reading refused(Problem problem, std::string error) {
    Reading reading;
    reading.problem = problem;
    reading.error = std::move(error);
    return reading;
}

// Lowest byte first, as the writer's put_u32() stores it: bytes 2C 01 00 00 give 0x012C, 300. The
// step through uint8_t keeps a byte of 0x80 or more from being sign-extended into the higher ones.
// The caller makes sure that four bytes exist from `at` on.
uint32_t get_u32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

// Inflates the zlib stream in `packed` into `out`, which must come to exactly `expected`
// bytes. The buffer grows with what the stream really holds, not with what the prefix says.
Reading inflate_body(std::string_view packed, uint32_t expected, std::string& out) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return refused(Problem::CORRUPT, "the log's decompressor could not start");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    // The one spare byte lets a stream of exactly `expected` bytes reach its end mark with room
    // left, and shows up one that is longer. For 100000 expected bytes the buffer starts at 65537
    // and can grow once, to 100001.
    out.resize(std::min<size_t>(expected, 64 * 1024) + 1);
    int status = Z_OK;
    while (true) {
        // Set anew each round, because resize() may have moved the buffer; total_out is where the
        // next byte goes.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) break;
        if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR) break;
        if (stream.avail_out == 0) {
            // One byte past the length it claims is enough to know it lies.
            if (stream.total_out > expected) break;
            out.resize(std::min<size_t>(static_cast<size_t>(expected) + 1, out.size() * 2));
            continue;
        }
        if (stream.avail_in == 0) break;  // the stream stops before its end
        if (status == Z_BUF_ERROR) break;
    }
    const uLong produced = stream.total_out;
    const uLong consumed = stream.total_in;
    inflateEnd(&stream);
    // The loop can leave for excess with the status still Z_OK, so excess is told from `produced`.
    // What is neither excess nor damage is input that ran out.
    if (status != Z_STREAM_END) {
        if (produced > expected) return refused(Problem::CORRUPT, "the log holds more than its length says");
        if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR)
            return refused(Problem::CORRUPT, "the log's compressed data is damaged");
        return refused(Problem::TRUNCATED, "the log ends before its compressed data does");
    }
    if (produced != expected) return refused(Problem::CORRUPT, "the log's length does not match its contents");
    // inflate() stops at the stream's own end, so bytes added behind it show as input not
    // consumed.
    if (consumed != packed.size()) return refused(Problem::CORRUPT, "the log has bytes after its end");
    out.resize(produced);
    return {};
}

bool printable(const std::string& text) {
    for (const char c : text) {
        // Without the cast, the bytes of UTF-8 beyond ASCII would be negative where char is
        // signed, and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    return true;
}

// Reads the inflated body field by field. Each step returns false on failure, after bad() has kept
// the message, and parse() turns that into the refusal. An instance is good for one parse() call,
// as in_ moves forward and error_ stays set.
class BodyParser {
public:
    explicit BodyParser(std::string_view body) : in_(body) {}

    Reading parse() {
        RunLog log;
        if (!header(log.header)) return fail();
        if (!deltas(log.deltas)) return fail();
        if (!inputs(log.inputs, log.deltas.size())) return fail();
        if (!result(log.result)) return fail();
        if (!in_.at_end()) return refused(Problem::CORRUPT, "the log has bytes after its result");
        Reading reading;
        reading.log = std::move(log);
        return reading;
    }

private:
    Reading fail() const {
        return refused(problem_, error_.empty() ? "the log is damaged" : error_);
    }
    // Keeps the first message and problem, and returns false so that a check can end in `return
    // bad(...)`.
    bool bad(const char* what, Problem problem = Problem::CORRUPT) {
        if (error_.empty()) {
            error_ = what;
            problem_ = problem;
        }
        return false;
    }
    // A whole number in [low, high].
    bool whole(int64_t& value, int64_t low, int64_t high, const char* what) {
        if (!in_.signed_value(value)) return bad(what);
        if (value < low || value > high) return bad(what);
        return true;
    }
    bool text(std::string& value, const char* what) {
        if (!in_.text(value, RunLog::MAX_TEXT_BYTES) || !printable(value)) return bad(what);
        return true;
    }

    bool header(RunLogHeader& h) {
        if (!text(h.game_version, "the log's game version is unreadable")) return false;
        if (!text(h.word_list_version, "the log's word list version is unreadable")) return false;
        if (!in_.fixed64(h.word_list_hash)) return bad("the log's header is cut short");
        uint8_t kind = 0;
        if (!in_.byte(kind) || kind > 2) return bad("the log names no board kind this game knows");
        h.kind = static_cast<RunLogHeader::BoardKind>(kind);
        if (!whole(h.day, 0, 10'000'000, "the log's day is out of range")) return false;
        if (!in_.unsigned_value(h.seed)) return bad("the log's seed is unreadable");
        if (!whole(h.clock_phase, 0, 999, "the log's clock phase is out of range")) return false;
        uint8_t flags = 0;
        // Four flags make 15 the highest value; anything above has bits this format does not
        // define. A 5 means tutorial_shown and first_step_power.
        if (!in_.byte(flags) || flags > 15) return bad("the log's header flags are unreadable");
        h.tutorial_shown = (flags & 1) != 0;
        h.first_step_words_rewarded = (flags & 2) != 0;
        h.first_step_power = (flags & 4) != 0;
        h.first_step_score = (flags & 8) != 0;
        if (!whole(h.storm_charges, 0, std::numeric_limits<int32_t>::max(), "the log's Storm Charges are out of range"))
            return false;
        return whole(h.first_step_words, 0, 3, "the log's first steps are out of range");
    }

    bool deltas(std::vector<uint32_t>& deltas) {
        uint64_t count = 0;
        // Every delta takes at least one byte.
        if (!in_.unsigned_value(count) || count > in_.remaining()) return bad("the log's frame count is wrong");
        uint64_t base = 0;
        if (!in_.unsigned_value(base) || base > UINT32_MAX) return bad("the log's typical delta is out of range");
        // `count` is no larger than the number of body bytes left when it was checked, so this
        // asks for at most four bytes of memory for each of them.
        deltas.reserve(count);
        uint64_t total = 0;
        for (uint64_t i = 0; i < count; ++i) {
            int64_t step = 0;
            if (!in_.signed_value(step)) return bad("the log's frames are cut short");
            // Both within 32 bits, so the sum cannot overflow.
            if (step < -static_cast<int64_t>(UINT32_MAX) || step > static_cast<int64_t>(UINT32_MAX))
                return bad("a frame of the log has an impossible delta");
            // With a base of 16667, a step of -3 is a delta of 16664; a step of -16668 would go
            // below zero and is refused.
            const int64_t delta = static_cast<int64_t>(base) + step;
            if (delta < 0 || delta > static_cast<int64_t>(UINT32_MAX))
                return bad("a frame of the log has an impossible delta");
            // Tested at each frame: the total is within the limit before the addition and a delta
            // adds less than 2^32, so the 64-bit sum cannot wrap.
            total += static_cast<uint64_t>(delta);
            if (total > RunLog::MAX_RUN_MICROSECONDS)
                return bad("the log's frames add up to more than a week", Problem::TOO_LARGE);
            deltas.push_back(static_cast<uint32_t>(delta));
        }
        return true;
    }

    bool inputs(std::vector<LoggedInput>& inputs, size_t frames) {
        uint64_t count = 0;
        // Every input takes at least three bytes.
        if (!in_.unsigned_value(count) || count > in_.remaining() / 3) return bad("the log's input count is wrong");
        inputs.reserve(count);
        uint64_t frame = 0;
        for (uint64_t i = 0; i < count; ++i) {
            uint64_t gap = 0;
            uint8_t kind = 0;
            LoggedInput input;
            if (!in_.unsigned_value(gap) || !in_.byte(kind) || !in_.signed_value(input.value))
                return bad("the log's inputs are cut short");
            // `frame` never exceeds `frames`, so the subtraction cannot wrap. With 10 frames and
            // the previous input at 7, a gap of 3 gives 10, an input after the final frame, and a
            // gap of 4 is refused.
            if (gap > frames - frame) return bad("an input of the log comes after its last frame");
            frame += gap;
            if (kind >= LoggedInput::KIND_COUNT) return bad("the log holds an input this game does not know");
            input.frame = static_cast<uint32_t>(frame);
            input.kind = static_cast<LoggedInput::Kind>(kind);
            if (!value_fits(input)) return bad("an input of the log has an impossible value");
            inputs.push_back(input);
        }
        return true;
    }

    // A kind that has no use for its value must carry 0, as RunLogInputs::logged() writes it.
    static bool value_fits(const LoggedInput& input) {
        switch (input.kind) {
            case LoggedInput::Kind::TAP:
                // Any id: a tap on a tile that is gone, or never was, does nothing, in the run
                // and in its replay alike.
                return true;
            case LoggedInput::Kind::FLUSH_ANSWERED:
                return input.value == 0 || input.value == 1;
            default:
                return input.value == 0;
        }
    }

    bool result(RunLogResult& r) {
        // Two numbers up to this bound can be added without overflow.
        constexpr int64_t most = std::numeric_limits<int64_t>::max() / 2;
        if (!whole(r.score, 0, most, "the log's score is out of range")) return false;
        if (!whole(r.words, 0, most, "the log's word count is out of range")) return false;
        // A week in seconds, 604800: the same limit the sum of the frames has.
        if (!whole(r.duration_seconds, 0, static_cast<int64_t>(RunLog::MAX_RUN_MICROSECONDS / 1000000),
                   "the log's duration is out of range"))
            return false;
        uint8_t featured = 0;
        if (!in_.byte(featured) || featured > 1) return bad("the log's result is unreadable");
        r.featured_found = featured == 1;
        if (!text(r.longest_word, "the log's longest word is unreadable")) return false;
        return whole(r.best_combo, 1, most, "the log's best combo is out of range");
    }

    VarintReader in_;
    std::string error_;
    Problem problem_ = Problem::CORRUPT;
};

}  // namespace

Reading RunLogReader::read(std::string_view bytes) {
    if (bytes.size() < 4 || bytes.substr(0, 4) != std::string_view(RunLogWriter::MAGIC, 4)) {
        // A short file that matches the magic as far as it goes counts as cut off: "GD" or an
        // empty file is TRUNCATED, "GX" is NOT_A_LOG.
        if (bytes.size() < 4 && std::string_view(RunLogWriter::MAGIC, 4).substr(0, bytes.size()) == bytes)
            return refused(Problem::TRUNCATED, "the log ends before its header does");
        return refused(Problem::NOT_A_LOG, "this is not a Glimdrop run log");
    }
    if (bytes.size() < RunLogWriter::PREFIX_BYTES) return refused(Problem::TRUNCATED, "the log ends before its header does");
    const uint32_t version = get_u32(bytes, 4);
    if (version == 0) return refused(Problem::CORRUPT, "the log's format version is damaged");
    if (version > RunLog::FORMAT_VERSION) {
        return refused(Problem::NEWER_FORMAT, "the log was made by a newer game (format " + std::to_string(version) +
                                                  "; this game reads up to " +
                                                  std::to_string(RunLog::FORMAT_VERSION) + ")");
    }
    const uint32_t length = get_u32(bytes, 8);
    // Tested before inflating, because inflate_body() takes this number as the bound for its
    // buffer.
    if (length > RunLog::MAX_UNCOMPRESSED_BYTES)
        return refused(Problem::TOO_LARGE, "the log would inflate past 50 MiB");
    std::string body;
    Reading inflated = inflate_body(bytes.substr(RunLogWriter::PREFIX_BYTES), length, body);
    if (inflated.problem != Problem::NONE) return inflated;
    return BodyParser(body).parse();
}

Reading RunLogReader::read_file(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return refused(Problem::UNREADABLE, "the log " + path.string() + " cannot be read: " + error.message());
    // A log deflates its 50 MiB at best a thousandfold; a file past 50 MiB is no log of ours.
    if (size > RunLog::MAX_UNCOMPRESSED_BYTES) return refused(Problem::TOO_LARGE, "the log is larger than 50 MiB");
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit set without eofbit, which tells it from an empty
    // one.
    if (!in.good() && !in.eof()) return refused(Problem::UNREADABLE, "the log " + path.string() + " cannot be read");
    return read(bytes);
}

}  // namespace glimdrop
