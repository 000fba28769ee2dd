/*
 * Writes one of four synthesised sounds to a stereo 32-bit float WAV file. The frame count is
 * fixed first, because the header carries sizes derived from it; the samples then follow in
 * chunks, so memory use does not grow with the length. Samples are asked for by their frame number
 * in the whole file, which is what joins one chunk to the next.
 */
#include "app/sound_render.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "session/synthesiser.h"

namespace glimdrop {

namespace {

constexpr int64_t CHANNELS = 2;
constexpr int64_t BYTES_PER_FRAME = CHANNELS * 4;
constexpr int64_t CHUNK_FRAMES = 22050;

// Low byte first, whatever the byte order of the machine.
void put_u16(std::vector<char>& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void put_u32(std::vector<char>& out, uint32_t value) {
    put_u16(out, value & 0xffff);
    put_u16(out, value >> 16);
}

// Copies exactly four characters, so a shorter tag needs its padding, as in "fmt ".
void put_text(std::vector<char>& out, const char* text) { out.insert(out.end(), text, text + 4); }

// A RIFF header for IEEE float samples: "fmt " with format 3 and an empty extension, and the
// "fact" chunk that non-integer formats carry.
std::vector<char> wav_header(int64_t rate, int64_t frames) {
    const auto data_bytes = static_cast<uint32_t>(frames * BYTES_PER_FRAME);
    std::vector<char> h;
    put_text(h, "RIFF");
    // Everything after this field: "WAVE", then the three chunks with their 8-byte heads. Ten
    // frames are 80 data bytes, so this holds 130 and the file is 138 bytes long. A change to any
    // chunk must be carried into this sum.
    put_u32(h, 4 + (8 + 18) + (8 + 4) + (8 + data_bytes));
    put_text(h, "WAVE");
    put_text(h, "fmt ");
    put_u32(h, 18);
    put_u16(h, 3);  // IEEE float
    put_u16(h, CHANNELS);
    put_u32(h, static_cast<uint32_t>(rate));
    put_u32(h, static_cast<uint32_t>(rate * BYTES_PER_FRAME));
    put_u16(h, BYTES_PER_FRAME);
    put_u16(h, 32);
    put_u16(h, 0);
    put_text(h, "fact");
    put_u32(h, 4);
    put_u32(h, static_cast<uint32_t>(frames));
    put_text(h, "data");
    put_u32(h, data_bytes);
    return h;
}

// Any kind but "chime" is taken for a tap, so the caller must have dealt with music and unknown
// names.
double effect_sample(const std::string& kind, int64_t n) {
    if (kind == "chime") return Synthesiser::chime_sample(n);
    return Synthesiser::tap_sample(n, kind == "tap-select");
}

// Little-endian float bytes, as the file holds them.
void put_sample(std::vector<char>& out, double sample) {
    const auto value = static_cast<float>(sample);
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    put_u32(out, bits);
    // The sound is mono: the second channel repeats the first.
    put_u32(out, bits);
}

}  // namespace

bool SoundRender::known_kind(const std::string& kind) {
    return kind == "music" || kind == "chime" || kind == "tap-select" || kind == "tap-deselect";
}

int64_t SoundRender::rate(const std::string& kind) {
    return kind == "music" ? Synthesiser::MUSIC_RATE : Synthesiser::EFFECT_RATE;
}

bool SoundRender::write(const std::string& kind, double seconds, const std::string& path, std::string& error) {
    if (!known_kind(kind)) {
        error = "unknown sound " + kind;
        return false;
    }
    // NaN would pass both comparisons, so it needs the finite check to keep it from the rounding
    // below.
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > MAX_SECONDS) {
        error = "the length must be above 0 and at most 600 seconds";
        return false;
    }
    const int64_t frames_per_second = rate(kind);
    const int64_t frames = std::llround(seconds * static_cast<double>(frames_per_second));

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::vector<char> header = wav_header(frames_per_second, frames);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    std::vector<char> chunk;
    // The last chunk may be short: 50000 frames go out as 22050, 22050 and 5900. A failed write
    // ends the loop early.
    for (int64_t first = 0; first < frames && out; first += CHUNK_FRAMES) {
        const int64_t last = std::min(frames, first + CHUNK_FRAMES);
        chunk.clear();
        for (int64_t n = first; n < last; ++n)
            put_sample(chunk, kind == "music" ? Synthesiser::music_sample(n) : effect_sample(kind, n));
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    // Closing flushes what is still buffered, which can fail too, so the stream is checked only
    // afterwards. A partly written file is removed.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace glimdrop
