// Paints the game's five packaged pictures and writes them as PNG files.
//   glimdrop-make-textures [--out DIR] [--preview DIR]
// --out defaults to the source tree's assets/textures; --preview also writes each backdrop laid
// out on the canvas under its wash with sample texts, for checking how it reads.
#include "pictures.h"
#include "preview_sheet.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QStringList>

#include <cstdio>
#include <functional>

#ifndef GLIMDROP_SOURCE_ASSETS
#define GLIMDROP_SOURCE_ASSETS "assets"
#endif

namespace {

using namespace glimdrop::textures;

constexpr QSize kBackdropSize(1080, 2250);  // the 720 × 1500 canvas at 1.5×
constexpr int kIconSize = 512;

bool write_png(const QImage& image, const QString& path) {
    QImageWriter writer(path, "png");
    writer.setQuality(0);  // for PNG: the strongest zlib compression
    if (!writer.write(image)) {
        std::fprintf(stderr, "could not write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    std::printf("%s  %lld bytes\n", qPrintable(path), static_cast<long long>(QFileInfo(path).size()));
    return true;
}

struct Backdrop {
    const char* file;
    PreviewScreen screen;
    std::function<QImage(QSize)> paint;
};

}  // namespace

int main(int argc, char** argv) {
    // Drawing letters needs the font system but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);

    QString out_dir = QStringLiteral(GLIMDROP_SOURCE_ASSETS "/textures");
    QString preview_dir;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") && i + 1 < args.size()) {
            out_dir = args[++i];
        } else if (args[i] == QLatin1String("--preview") && i + 1 < args.size()) {
            preview_dir = args[++i];
        } else {
            std::fprintf(stderr, "usage: glimdrop-make-textures [--out DIR] [--preview DIR]\n");
            return 2;
        }
    }
    if (!QDir().mkpath(out_dir) || (!preview_dir.isEmpty() && !QDir().mkpath(preview_dir))) {
        std::fprintf(stderr, "could not create the output folders\n");
        return 1;
    }

    bool ok = true;
    const QImage icon = paint_app_icon(kIconSize);
    ok = write_png(icon, out_dir + QStringLiteral("/glimdrop_app_icon.png")) && ok;

    const Backdrop backdrops[] = {
        {"glimdrop_game_backdrop.png", PreviewScreen::Game, paint_game_backdrop},
        {"glimdrop_home_backdrop.png", PreviewScreen::Home, paint_home_backdrop},
        {"glimdrop_daily_backdrop.png", PreviewScreen::Daily, paint_daily_backdrop},
        {"glimdrop_achievements_backdrop.png", PreviewScreen::Achievements, paint_achievements_backdrop},
    };
    std::vector<QImage> previews;
    for (const auto& backdrop : backdrops) {
        // Stored without alpha: a backdrop is opaque, and the smaller format keeps the file small.
        const QImage image = backdrop.paint(kBackdropSize).convertToFormat(QImage::Format_RGB888);
        ok = write_png(image, out_dir + QLatin1Char('/') + QLatin1String(backdrop.file)) && ok;
        if (!preview_dir.isEmpty()) {
            const QImage sheet = PreviewSheet(backdrop.screen, image, icon).render();
            const QString name =
                QString::fromLatin1(backdrop.file).replace(QStringLiteral(".png"), QStringLiteral("_preview.png"));
            ok = write_png(sheet, preview_dir + QLatin1Char('/') + name) && ok;
            previews.push_back(sheet);
            ok = write_png(image.scaled(360, 750, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                           preview_dir + QLatin1Char('/') +
                               QString::fromLatin1(backdrop.file)
                                   .replace(QStringLiteral(".png"), QStringLiteral("_small.png"))) &&
                 ok;
        }
    }

    if (!preview_dir.isEmpty()) {
        // All four side by side at half size, and the icon at the sizes it is seen at.
        QImage all(360 * 4 + 30, 750, QImage::Format_RGB32);
        all.fill(Qt::black);
        QPainter p(&all);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        for (size_t i = 0; i < previews.size(); ++i) {
            p.drawImage(QRectF(static_cast<double>(i) * 370.0, 0.0, 360.0, 750.0), previews[i]);
        }
        p.end();
        ok = write_png(all, preview_dir + QStringLiteral("/all_previews.png")) && ok;

        QImage sizes(520, 180, QImage::Format_RGB32);
        sizes.fill(QColor(0x10, 0x18, 0x27));
        QPainter q(&sizes);
        q.setRenderHint(QPainter::SmoothPixmapTransform, true);
        q.drawImage(QRectF(10, 10, 123, 123), icon);
        q.drawImage(QRectF(150, 10, 82, 82), icon);
        q.drawImage(QRectF(250, 10, 32, 32), icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        q.drawImage(QRectF(300, 10, 16, 16), icon.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // The 32-pixel icon blown up, to see its pixels.
        q.drawImage(QRectF(340, 10, 160, 160), icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        q.end();
        ok = write_png(sizes, preview_dir + QStringLiteral("/icon_sizes.png")) && ok;
    }
    return ok ? 0 : 1;
}
