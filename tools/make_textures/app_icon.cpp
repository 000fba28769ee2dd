// The logo: a gold-rimmed letter tile holding a bold "G", with a drop of light falling into
// its open side. Drawn as shapes, so it stays crisp and reads from full size down to 32 pixels.
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace glimdrop::textures {

namespace {

// A drop with its point up at `tip` and its round end down, `width` wide and `height` tall.
QPainterPath drop_shape(QPointF tip, double width, double height) {
    const double r = width / 2.0;
    const QPointF round(tip.x(), tip.y() + height - r);
    QPainterPath path;
    path.moveTo(tip);
    path.cubicTo(QPointF(tip.x() + r * 0.25, tip.y() + height * 0.3), QPointF(round.x() + r, round.y() - r * 0.9),
                 QPointF(round.x() + r, round.y()));
    path.arcTo(QRectF(round.x() - r, round.y() - r, width, width), 0.0, -180.0);
    path.cubicTo(QPointF(round.x() - r, round.y() - r * 0.9), QPointF(tip.x() - r * 0.25, tip.y() + height * 0.3), tip);
    path.closeSubpath();
    return path;
}

}  // namespace

QImage paint_app_icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Everything is laid out on a 512 grid and scaled to the size asked for.
    p.scale(size / 512.0, size / 512.0);

    // Gold rim: the whole rounded tile, lit from the top left.
    const QRectF outer(8, 8, 496, 496);
    QLinearGradient rim(outer.topLeft(), outer.bottomRight());
    rim.setColorAt(0.0, QColor(0xff, 0xf1, 0xb8));
    rim.setColorAt(0.45, QColor(0xff, 0xd1, 0x66));
    rim.setColorAt(1.0, QColor(0xb0, 0x6c, 0x22));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawRoundedRect(outer, 112, 112);

    // Night-blue face.
    const QRectF face(40, 40, 432, 432);
    QLinearGradient deep(face.topLeft(), face.bottomLeft());
    deep.setColorAt(0.0, QColor(0x2c, 0x5a, 0xa0));
    deep.setColorAt(0.55, QColor(0x1a, 0x38, 0x72));
    deep.setColorAt(1.0, QColor(0x0e, 0x1d, 0x45));
    p.setBrush(deep);
    p.setPen(QPen(QColor(0x7a, 0x4c, 0x12, 200), 6));
    p.drawRoundedRect(face, 82, 82);
    p.setPen(Qt::NoPen);

    // Sheen across the top, as on the board's tiles.
    QPainterPath sheen;
    sheen.addRoundedRect(QRectF(78, 60, 356, 70), 34, 34);
    QLinearGradient shine(0, 60, 0, 130);
    shine.setColorAt(0.0, QColor(255, 255, 255, 58));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawPath(sheen);

    // The "G": a thick ring open at the upper right, with its bar reaching in to the middle.
    const QPointF centre(238, 284);
    const double radius = 112;
    const double stroke = 64;
    QPainterPath ring;
    ring.arcMoveTo(QRectF(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2), 48);
    ring.arcTo(QRectF(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2), 48, 312);
    QPainterPathStroker stroker;
    stroker.setWidth(stroke);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath letter = stroker.createStroke(ring);
    QPainterPath bar;
    bar.addRect(QRectF(centre.x() + 4, centre.y() - 4, radius + stroke / 2.0 - 4, stroke * 0.9));
    letter = letter.united(bar);
    letter = letter.simplified();

    // A soft dark shadow under the letter lifts it off the face.
    p.save();
    p.translate(0, 9);
    p.setBrush(QColor(4, 10, 30, 120));
    p.drawPath(letter);
    p.restore();
    QLinearGradient cream(0, centre.y() - radius - stroke / 2, 0, centre.y() + radius + stroke / 2);
    cream.setColorAt(0.0, QColor(0xff, 0xf7, 0xd6));
    cream.setColorAt(0.5, QColor(0xff, 0xdc, 0x7e));
    cream.setColorAt(1.0, QColor(0xf0, 0xaa, 0x3c));
    p.setBrush(cream);
    p.drawPath(letter);

    // The drop, falling into the open side of the G, with speed lines above it.
    const QPointF tip(394, 92);
    const QPainterPath drop = drop_shape(tip, 80, 128);
    p.setBrush(QColor(4, 10, 30, 110));
    p.drawPath(drop.translated(0, 8));
    QRadialGradient water(QPointF(382, 180), 74);
    water.setColorAt(0.0, QColor(0xe8, 0xfa, 0xff));
    water.setColorAt(0.45, QColor(0x9f, 0xe2, 0xff));
    water.setColorAt(1.0, QColor(0x4a, 0xae, 0xe8));
    p.setBrush(water);
    p.drawPath(drop);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(378, 184), 11, 16);
    for (const auto& line : {QLineF(360, 56, 360, 104), QLineF(428, 60, 428, 112)}) {
        QLinearGradient streak(line.p1(), line.p2());
        streak.setColorAt(0.0, QColor(0x9f, 0xe2, 0xff, 0));
        streak.setColorAt(1.0, QColor(0x9f, 0xe2, 0xff, 200));
        p.setPen(QPen(QBrush(streak), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(line);
    }
    p.end();
    return image;
}

}  // namespace glimdrop::textures
