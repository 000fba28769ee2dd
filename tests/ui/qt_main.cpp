// The screens' tests need one application object for fonts, pixmaps and the scene.
#include <gtest/gtest.h>
#include <QApplication>

#include "ui/render_cache.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    glimdrop::RenderCache::raise_limit();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
