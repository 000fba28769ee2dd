/*
 * Serialises a RunLog into the compressed bytes of its file. encode() has body() lay out the
 * fields, then puts the magic, the format version and the plain length in front of the deflated
 * result. body() writes header, deltas, inputs and result with no tags between them, so the reader
 * depends on this exact order.
 */
#include "replay/run_log_writer.h"

#include <zlib.h>

#include <algorithm>

#include "replay/varint_writer.h"

namespace glimdrop {

namespace {

void put_u32(std::string& out, uint32_t value) {
    // Lowest byte first on any machine, as the reader's get_u32() expects.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

uint32_t RunLogWriter::typical_delta(const std::vector<uint32_t>& deltas) {
    if (deltas.empty()) return 0;
    std::vector<uint32_t> sorted = deltas;
    // Works on a copy, since the order of the deltas is the run's. An even count gives the upper
    // of the two middle values: 30 for 10, 20, 30, 40.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
}

std::string RunLogWriter::body(const RunLog& log) {
    std::string out;
    out.reserve(64 + log.deltas.size() * 2 + log.inputs.size() * 4);
    VarintWriter w(out);

    const RunLogHeader& h = log.header;
    w.text(h.game_version);
    w.text(h.word_list_version);
    w.fixed64(h.word_list_hash);
    w.byte(static_cast<uint8_t>(h.kind));
    w.signed_value(h.day);
    w.unsigned_value(h.seed);
    w.signed_value(h.clock_phase);
    w.byte(static_cast<uint8_t>((h.tutorial_shown ? 1 : 0) | (h.first_step_words_rewarded ? 2 : 0) |
                                (h.first_step_power ? 4 : 0) | (h.first_step_score ? 8 : 0)));
    w.signed_value(h.storm_charges);
    w.signed_value(h.first_step_words);

    // Each delta as its difference from the run's typical delta (the median): a frame loop's
    // jitter comes and goes frame by frame, so this is a byte a frame for most runs, and the
    // compressor finds the rest.
    w.unsigned_value(log.deltas.size());
    const uint32_t base = typical_delta(log.deltas);
    w.unsigned_value(base);
    // The 64-bit cast lets the difference go below zero: 16660 against 16667 is written as -7.
    for (const uint32_t delta : log.deltas) w.signed_value(static_cast<int64_t>(delta) - base);

    w.unsigned_value(log.inputs.size());
    uint32_t previous_frame = 0;
    for (const LoggedInput& input : log.inputs) {
        // Frames must not decrease from one input to the next, or this would wrap; 5, 5, 9 is
        // written as 5, 0, 4.
        w.unsigned_value(input.frame - previous_frame);
        previous_frame = input.frame;
        w.byte(static_cast<uint8_t>(input.kind));
        w.signed_value(input.value);
    }

    const RunLogResult& r = log.result;
    w.signed_value(r.score);
    w.signed_value(r.words);
    w.signed_value(r.duration_seconds);
    w.byte(r.featured_found ? 1 : 0);
    w.text(r.longest_word);
    w.signed_value(r.best_combo);
    return out;
}

std::string RunLogWriter::encode(const RunLog& log) {
    const std::string plain = body(log);
    // Room for the worst case; compress2() then sets packed_size to the bytes it used, and the
    // last resize cuts off the rest.
    uLongf packed_size = compressBound(static_cast<uLong>(plain.size()));
    std::string out(PREFIX_BYTES + packed_size, '\0');
    out.replace(0, 4, MAGIC, 4);
    std::string prefix;
    put_u32(prefix, RunLog::FORMAT_VERSION);
    put_u32(prefix, static_cast<uint32_t>(plain.size()));
    out.replace(4, 8, prefix);
    const int status = compress2(reinterpret_cast<Bytef*>(out.data() + PREFIX_BYTES), &packed_size,
                                 reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()),
                                 Z_BEST_COMPRESSION);
    // An empty string tells the caller that compression failed.
    if (status != Z_OK) return {};
    out.resize(PREFIX_BYTES + packed_size);
    return out;
}

}  // namespace glimdrop
