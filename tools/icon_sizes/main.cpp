// Writes the app icon at several sizes, as a desktop's icon theme lays them out:
//   glimdrop-icon-sizes ICON.png OUT_DIR NAME SIZE...
// makes OUT_DIR/<size>x<size>/apps/NAME.png for every size, scaled smoothly from ICON.png.
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <cstdio>

// Returns 2 for a wrong command line and 1 when a file or folder fails. Sizes are handled in turn,
// so a bad later argument leaves the earlier icons already written.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: glimdrop-icon-sizes ICON.png OUT_DIR NAME SIZE...\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "glimdrop-icon-sizes: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString out_dir = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        // Both ends are allowed, 8 and 1024; toInt clears ok for text such as "48x48".
        if (!ok || size < 8 || size > 1024) {
            std::fprintf(stderr, "glimdrop-icon-sizes: not a size: %s\n", argv[i]);
            return 2;
        }
        // The single arg(size) fills both %2 places, so 48 gives OUT_DIR/48x48/apps.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out_dir).arg(size);
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "glimdrop-icon-sizes: cannot make %s\n", qPrintable(folder));
            return 1;
        }
        // Smooth scaling averages neighbouring pixels; with premultiplied alpha, the hidden colour
        // of transparent pixels does not bleed into the edges. The result then goes back to
        // straight alpha.
        const QImage scaled = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                  .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32);
        QImageWriter writer(folder + "/" + name + ".png", "png");
        if (!writer.write(scaled)) {
            std::fprintf(stderr, "glimdrop-icon-sizes: %s\n", qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}
