// The clocks a run reads.

#include <gtest/gtest.h>

#include <ctime>

#include "base/clock.h"
#include "game_test_support.h"

namespace glimdrop {
namespace {

TEST(Clock, SystemClocksReadTheDevice) {
    SystemClock clock;
    const int64_t first = clock.monotonic_msec();
    const int64_t second = clock.monotonic_msec();
    // Two reads can fall within one millisecond, so equal values are allowed.
    EXPECT_LE(first, second);
    EXPECT_NEAR(clock.unix_time(), static_cast<double>(std::time(nullptr)), 2.0);
    EXPECT_GE(clock.utc_offset_minutes(), -14 * 60);
    EXPECT_LE(clock.utc_offset_minutes(), 14 * 60);
}

TEST(Clock, ManualClockCarriesFractionsOfAMillisecond) {
    ManualClock clock;
    clock.msec = 500;
    clock.unix_seconds = 100.0;
    // 240 frames of 1/60 s make 4 s, so 500 becomes 4500. Cutting each 16.67 ms step to 16 would
    // end at 4340.
    for (int i = 0; i < 240; ++i) clock.advance(1.0 / 60.0);
    EXPECT_EQ(clock.msec, 4500);
    EXPECT_NEAR(clock.unix_seconds, 104.0, 1e-9);
    // 0.4 ms moves nothing yet but is kept, and the 0.6 ms that follows completes one millisecond.
    clock.advance(0.0004);
    EXPECT_EQ(clock.msec, 4500);
    clock.advance(0.0006);
    EXPECT_EQ(clock.msec, 4501);
}

TEST(Clock, TheSaveRecordReadsTheControllersClock) {
    // One clock for the whole game: a save file set aside is named by the controller's clock.
    testing::TempDir dir;
    ManualClock clock;
    clock.unix_seconds = 1234567890.75;
    const auto save = dir.path() / "save.json";
    {
        // The inner block closes the stream, so the text is on disk before load_data reads it.
        std::ofstream out(save);
        out << "not a record";
    }
    GameManager gm(save.string(), "", &clock);
    gm.saves.load_data();
    // The name takes whole seconds: the .75 is dropped, not rounded up.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "save.json.corrupt-1234567890"));
}

}  // namespace
}  // namespace glimdrop
