// The painting tests of a screen scaled to 150%: the application starts at a device pixel ratio
// of 1.5, as on a desktop set to that scaling.
#include <gtest/gtest.h>
#include <QApplication>

#include "ui/render_cache.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    glimdrop::RenderCache::raise_limit();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
