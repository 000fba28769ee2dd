// The pictures decoded off the frame thread: what a screen gets is the file's own picture,
// decoded once, and a picture named at start-up is never decoded by the screen that shows it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "ui/backdrop.h"
#include "ui/picture.h"
#include "ui/texture_cache.h"

using namespace glimdrop;

namespace {

// Writes a 64 by 40 PNG and returns its path. PNG is lossless, so a fresh QImage(path) gives the
// tests an exact picture to compare with. The directory must outlive the use of the path, since
// its destructor deletes the files.
QString sample(const QTemporaryDir& dir, const QString& name, QColor colour, bool alpha) {
    QImage image(64, 40, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(colour);
    // A sloping line over the flat fill makes a shifted or swapped picture compare unequal. The
    // row wraps at 40, so x = 39 paints row 39 and x = 40 starts again at row 0.
    for (int x = 0; x < 64; ++x) image.setPixelColor(x, x % 40, QColor(x * 4, 255 - x * 4, 90, alpha ? 128 : 255));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

}  // namespace

TEST(TextureCache, GivesEachFileItsOwnPictureDecodedOnce) {
    QTemporaryDir dir;
    const QString opaque = sample(dir, "opaque.png", QColor(20, 40, 80), false);
    const QString clear = sample(dir, "clear.png", QColor(200, 40, 80, 100), true);
    const QString missing = dir.filePath("missing.png");
    // The temporary QFile closes at the end of the statement, leaving a file of no bytes: it
    // exists, unlike missing.png, but holds no picture.
    QFile(dir.filePath("broken.png")).open(QIODevice::WriteOnly);
    const QString broken = dir.filePath("broken.png");

    TextureCache cache;
    // One path comes twice, one is empty and two cannot be decoded; none of these may keep the
    // cache from becoming idle.
    cache.preload({opaque, clear, missing, broken, opaque, ""});
    ASSERT_TRUE(cache.wait_until_idle(10000));
    for (const QString& path : {opaque, clear}) {
        const QImage got = cache.image(path);
        EXPECT_EQ(got, QImage(path)) << path.toStdString();
        EXPECT_TRUE(cache.ready(path));
        // The same decoded picture every time, not a second decode.
        EXPECT_EQ(cache.image(path).constBits(), got.constBits());
    }
    EXPECT_TRUE(cache.image(missing).isNull());
    EXPECT_TRUE(cache.image(broken).isNull());
    EXPECT_TRUE(cache.image("").isNull());
    // The missing, broken and empty paths were asked for as well, so a preload that failed must
    // not count as a decode on the asking thread.
    EXPECT_EQ(cache.decodes_on_caller(), 0);
}

TEST(TextureCache, DecodesAPictureNobodyNamedOnTheAskingThread) {
    QTemporaryDir dir;
    const QString named = sample(dir, "named.png", Qt::red, false);
    const QString unnamed = sample(dir, "unnamed.png", Qt::blue, false);
    TextureCache cache;
    cache.preload({named});
    EXPECT_EQ(cache.image(unnamed), QImage(unnamed));
    // The count is exact even if the worker is still busy, because the preloaded picture has not
    // been asked for yet.
    EXPECT_EQ(cache.decodes_on_caller(), 1);
    EXPECT_EQ(cache.image(unnamed), QImage(unnamed));
    EXPECT_EQ(cache.decodes_on_caller(), 1);
    EXPECT_EQ(cache.image(named), QImage(named));
}

TEST(TextureCache, ManyThreadsAskingAtOnceAllGetThePicture) {
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 6; ++i) paths << sample(dir, QStringLiteral("p%1.png").arg(i), QColor(i * 40, 30, 60), i % 2);
    TextureCache cache;
    cache.preload(paths);  // the askers race the worker for some of them
    std::vector<std::thread> askers;
    // One slot per thread, so no two threads write to the same int and no lock is needed; the
    // slots are read only after the joins.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        askers.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round)
                for (const QString& path : paths)
                    if (cache.image(path) != QImage(path)) ++wrong[size_t(t)];
        });
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(TextureCache, StoppedEarlyLeavesTheRestToWhoeverAsks) {
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 8; ++i) paths << sample(dir, QStringLiteral("s%1.png").arg(i), QColor(90, i * 30, 10), false);
    TextureCache cache;
    cache.preload(paths);
    // The worker may have finished none, some or all eight by now, so the test checks the pictures
    // and not the decode count.
    cache.stop();
    for (const QString& path : paths) EXPECT_EQ(cache.image(path), QImage(path)) << path.toStdString();
    cache.preload({sample(dir, "late.png", Qt::green, false)});  // stopped: nothing more starts
    EXPECT_EQ(cache.image(dir.filePath("late.png")), QImage(dir.filePath("late.png")));
}

TEST(TextureCache, ScreensTakeTheirPicturesFromTheSharedCache) {
    QTemporaryDir dir;
    const QString backdrop_file = sample(dir, "backdrop.png", QColor(10, 20, 30), false);
    const QString icon_file = sample(dir, "icon.png", QColor(250, 200, 10, 200), true);
    TextureCache::shared().preload({backdrop_file, icon_file});
    ASSERT_TRUE(TextureCache::shared().wait_until_idle(10000));
    // The shared cache outlives this test and may already have a count, so the check below is for
    // no change rather than for zero.
    const int64_t before = TextureCache::shared().decodes_on_caller();
    Backdrop backdrop(QSizeF(720, 1500), Qt::black, backdrop_file, Qt::transparent);
    Picture icon(icon_file);
    EXPECT_TRUE(backdrop.has_image());
    EXPECT_EQ(icon.image(), QImage(icon_file));
    EXPECT_EQ(TextureCache::shared().decodes_on_caller(), before);
}

TEST(TextureCache, KeepsNoMoreThanItsLimitLettingGoOfTheLeastRecentlyAskedFor) {
    QTemporaryDir dir;
    const QString first = sample(dir, "first.png", QColor(20, 40, 80), false);
    const QString second = sample(dir, "second.png", QColor(80, 40, 20), false);
    const QString third = sample(dir, "third.png", QColor(40, 80, 20), false);
    // The three pictures share one size and format, so this byte count fits each of them and a
    // limit of 2 * one holds exactly two.
    const int64_t one = QImage(first).sizeInBytes();

    TextureCache cache;
    cache.set_limit(2 * one);
    const QImage kept_by_screen = cache.image(first);
    cache.image(second);
    cache.image(first);  // asked for again: now the most recent
    EXPECT_EQ(cache.decodes_on_caller(), 2);
    cache.image(third);
    EXPECT_EQ(cache.bytes_kept(), 2 * one);
    EXPECT_TRUE(cache.ready(first));
    EXPECT_FALSE(cache.ready(second));  // the least recently asked for goes
    EXPECT_TRUE(cache.ready(third));
    // A screen's own copy stays whole; a picture let go is decoded again when asked for.
    EXPECT_EQ(kept_by_screen, QImage(first));
    EXPECT_EQ(cache.image(second), QImage(second));
    // Four decodes for five asks: first, second, third, then second again. The repeated ask for
    // first was served from the cache.
    EXPECT_EQ(cache.decodes_on_caller(), 4);
    EXPECT_LE(cache.bytes_kept(), 2 * one);
}
