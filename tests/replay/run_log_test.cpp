// The run log's file: what goes in comes out, and everything that is not one whole log of a
// known format is refused with its reason, never a crash, a hang or a huge allocation.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>

#include "replay/run_log_reader.h"
#include "replay/run_log_writer.h"
#include "replay/varint_writer.h"

namespace glimdrop {
namespace {

using Problem = RunLogReader::Problem;

// The tests build a RunLog in memory, turn it into bytes and hand those to RunLogReader::read,
// which answers with a log or with a problem and an error text. The sample log is the same for the
// same frame count, because its jitter has a fixed seed, so a file and a bare body made by
// separate calls agree. Bad files come from three places: a good file with bytes changed or cut, a
// log with one bad field put through the writer, and file_of, which wraps a body in a prefix that
// may disagree with it.
RunLog sample_log(size_t frames = 600) {
    RunLog log;
    log.header.game_version = "0.1";
    log.header.word_list_version = "en-GB-ESDB60-ise-v1";
    log.header.word_list_hash = 0x0123456789abcdefull;
    log.header.kind = RunLogHeader::BoardKind::DAILY;
    log.header.day = 20454;
    log.header.seed = 0xfedcba9876543210ull;
    log.header.clock_phase = 417;
    log.header.tutorial_shown = true;
    log.header.storm_charges = 3;
    log.header.first_step_words = 2;
    log.header.first_step_power = true;
    std::mt19937 jitter(7);
    // 16667 plus 0 to 399, less 200, gives 16467 to 16866, so the unsigned sum never wraps.
    for (size_t i = 0; i < frames; ++i) log.deltas.push_back(16667 + jitter() % 400 - 200);
    log.inputs = {{0, LoggedInput::Kind::TUTORIAL_NEXT, 0}, {3, LoggedInput::Kind::TAP, 5},
                  {3, LoggedInput::Kind::TAP, 7},           {40, LoggedInput::Kind::SUBMIT, 0},
                  {41, LoggedInput::Kind::FLUSH_ASKED, 0},  {50, LoggedInput::Kind::FLUSH_ANSWERED, 1},
                  {99, LoggedInput::Kind::FOCUS_LOST, 0},   {static_cast<uint32_t>(frames), LoggedInput::Kind::CLEAR, 0}};
    // An input may stand at the frame count itself but not past it. With 10 frames those at 0, 3,
    // 3 and 10 stay; with 0 frames the first one and CLEAR stay, both at 0.
    std::erase_if(log.inputs, [frames](const LoggedInput& input) { return input.frame > frames; });
    log.result = {4321, 12, 178, true, "QUARTZ", 4};
    return log;
}

// A file with the given prefix fields over the given body.
std::string file_of(const std::string& body, uint32_t version = RunLog::FORMAT_VERSION, int64_t length = -1) {
    std::string out(RunLogWriter::MAGIC, 4);
    // A negative length asks for the body's true size; any other value is written as given, even
    // if it is wrong.
    const uint32_t size = length < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(length);
    // Both numbers go out lowest byte first, so version 1 becomes 01 00 00 00.
    for (const uint32_t value : {version, size})
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    uLongf packed = compressBound(static_cast<uLong>(body.size()));
    std::string z(packed, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &packed, reinterpret_cast<const Bytef*>(body.data()),
              static_cast<uLong>(body.size()), 6);
    // packed now holds the count of bytes really written. Without this cut the unused rest of the
    // worst-case buffer would trail the stream, and trailing bytes are a fault of their own.
    z.resize(packed);
    return out + z;
}

TEST(RunLogFile, WhatIsWrittenReadsBackTheSame) {
    for (const size_t frames : {size_t{0}, size_t{1}, size_t{600}, size_t{20000}}) {
        const RunLog log = sample_log(frames);
        const RunLogReader::Reading reading = RunLogReader::read(RunLogWriter::encode(log));
        // ASSERT leaves the test on a refusal, since the next line dereferences the log.
        ASSERT_TRUE(reading.log) << reading.error;
        EXPECT_EQ(*reading.log, log);
        EXPECT_EQ(reading.problem, Problem::NONE);
    }
    // The extremes of every field.
    RunLog log = sample_log(3);
    // The long frame is about 36 minutes in microseconds, far below the week that is refused as
    // too large.
    log.deltas = {0, UINT32_MAX / 2, 0};
    log.header.seed = UINT64_MAX;
    log.header.day = 0;
    log.result.longest_word = std::string(RunLog::MAX_TEXT_BYTES, 'E');
    const RunLogReader::Reading reading = RunLogReader::read(RunLogWriter::encode(log));
    ASSERT_TRUE(reading.log) << reading.error;
    EXPECT_EQ(*reading.log, log);
}

TEST(RunLogFile, EveryKindOfBadLogIsRefusedWithItsReason) {
    const std::string good = RunLogWriter::encode(sample_log());
    const std::string body = RunLogWriter::body(sample_log());
    std::string flipped = good;
    // The middle of the file lies in the compressed stream, so the prefix still reads as good.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x20);
    std::string newer = good;
    // Byte 4 is the low byte of the version, right after the four magic bytes, so this file says
    // version 2.
    newer[4] = 2;

    // A body that claims a week and a frame.
    RunLog long_run = sample_log(0);
    long_run.inputs.clear();
    // 152 deltas add up to 608,000,000,000 microseconds, just past the 604,800,000,000 of a week;
    // 151 would stay below it. Each one still fits in 32 bits, so only the sum is at fault.
    for (int i = 0; i < 152; ++i) long_run.deltas.push_back(4000000000u);
    // Counts far past what the bytes hold.
    std::string huge_count = body.substr(0, 0);
    {
        VarintWriter w(huge_count);
        w.text("0.1");
        w.text("x");
        w.fixed64(0);
        w.byte(0);
        w.signed_value(1);
        w.unsigned_value(1);
        w.signed_value(0);
        w.byte(0);
        w.signed_value(0);
        w.signed_value(0);
        w.unsigned_value(UINT64_MAX);
    }
    RunLog bad_kind = sample_log(10);
    // Frame 2 is within the 10 frames and the value is 0, which leaves the kind as the only fault.
    bad_kind.inputs = {{2, static_cast<LoggedInput::Kind>(200), 0}};
    RunLog late_input = sample_log(10);
    // Frame 10 would still be accepted with 10 deltas, as the sample's own CLEAR shows; 11 is the
    // first one refused.
    late_input.inputs = {{11, LoggedInput::Kind::SUBMIT, 0}};
    RunLog bad_value = sample_log(10);
    bad_value.inputs = {{1, LoggedInput::Kind::SUBMIT, 4}};
    RunLog bad_answer = sample_log(10);
    bad_answer.inputs = {{1, LoggedInput::Kind::FLUSH_ANSWERED, 2}};
    RunLog bad_combo = sample_log(10);
    bad_combo.result.best_combo = 0;
    RunLog control = sample_log(10);
    control.header.word_list_version = "a\nb";

    struct Case {
        const char* what;
        std::string bytes;
        Problem problem;
    };
    // TRUNCATED is for a file that stops before its stream does. A whole stream whose content ends
    // early, or whose size differs from the prefix, is CORRUPT. The claim of 52,428,801 bytes also
    // differs from its small body, yet must give TOO_LARGE, so the claim has to be judged before
    // the body is compared with it.
    const Case cases[] = {
        {"empty", "", Problem::TRUNCATED},
        {"half a magic", "GD", Problem::TRUNCATED},
        {"no magic", "PK\x03\x04 this is a zip file", Problem::NOT_A_LOG},
        {"the save file", R"({"high_score": 10})", Problem::NOT_A_LOG},
        {"prefix only", good.substr(0, RunLogWriter::PREFIX_BYTES), Problem::TRUNCATED},
        {"cut in the stream", good.substr(0, good.size() / 2), Problem::TRUNCATED},
        {"cut by one byte", good.substr(0, good.size() - 1), Problem::TRUNCATED},
        {"a flipped bit", flipped, Problem::CORRUPT},
        {"bytes after the end", good + "x", Problem::CORRUPT},
        {"a newer format", newer, Problem::NEWER_FORMAT},
        {"format zero", file_of(body, 0), Problem::CORRUPT},
        {"claims past 50 MiB", file_of(body, 1, 50 * 1024 * 1024 + 1), Problem::TOO_LARGE},
        {"longer than it says", file_of(body, 1, static_cast<int64_t>(body.size()) - 1), Problem::CORRUPT},
        {"shorter than it says", file_of(body, 1, static_cast<int64_t>(body.size()) + 1), Problem::CORRUPT},
        {"a week of deltas", RunLogWriter::encode(long_run), Problem::TOO_LARGE},
        {"a count past its bytes", file_of(huge_count), Problem::CORRUPT},
        {"a body cut short", file_of(body.substr(0, body.size() - 3)), Problem::CORRUPT},
        {"an unknown input", RunLogWriter::encode(bad_kind), Problem::CORRUPT},
        {"an input after the last frame", RunLogWriter::encode(late_input), Problem::CORRUPT},
        {"a value on a submit", RunLogWriter::encode(bad_value), Problem::CORRUPT},
        {"an answer neither yes nor no", RunLogWriter::encode(bad_answer), Problem::CORRUPT},
        {"a best combo of 0", RunLogWriter::encode(bad_combo), Problem::CORRUPT},
        {"a control character", RunLogWriter::encode(control), Problem::CORRUPT},
    };
    for (const Case& c : cases) {
        const RunLogReader::Reading reading = RunLogReader::read(c.bytes);
        EXPECT_FALSE(reading.log) << c.what;
        EXPECT_EQ(reading.problem, c.problem) << c.what << ": " << reading.error;
        EXPECT_FALSE(reading.error.empty()) << c.what;
    }
}

// A small file that inflates to the most the limit allows is read without holding more
// than what it really holds; one that claims the limit and holds little is refused.
TEST(RunLogFile, ABombOfZerosIsRefusedWithoutHoldingItsClaim) {
    const std::string zeros(8 * 1024 * 1024, '\0');
    // The claim is exactly the limit, so it is not refused as too large; the stream then ends
    // after 8 MiB, short of the claim, and that makes it corrupt.
    const std::string bomb = file_of(zeros, 1, RunLog::MAX_UNCOMPRESSED_BYTES);
    EXPECT_LT(bomb.size(), 64u * 1024);
    const RunLogReader::Reading reading = RunLogReader::read(bomb);
    EXPECT_FALSE(reading.log);
    EXPECT_EQ(reading.problem, Problem::CORRUPT) << reading.error;
}

TEST(RunLogFile, EveryPrefixAndEveryFlippedByteOfALogIsRefusedOrReadWhole) {
    const RunLog log = sample_log(120);
    const std::string good = RunLogWriter::encode(log);
    // Starts with the empty file and stops one byte short of the whole one, so every cut falls in
    // the prefix or in the stream.
    for (size_t size = 0; size < good.size(); ++size) {
        const RunLogReader::Reading reading = RunLogReader::read(std::string_view(good).substr(0, size));
        EXPECT_FALSE(reading.log) << size;
    }
    for (size_t at = 0; at < good.size(); ++at) {
        std::string bytes = good;
        // On byte 4 this turns version 1 into 0, on byte 5 into 257, and on byte 8 it moves the
        // length by one.
        bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
        const RunLogReader::Reading reading = RunLogReader::read(bytes);
        // zlib's checksum catches every change of the stream; the prefix's are refused or
        // (the length's low bit) mismatch the body.
        EXPECT_FALSE(reading.log) << at;
    }
}

}  // namespace
}  // namespace glimdrop
