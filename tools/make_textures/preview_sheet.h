#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace glimdrop::textures {

enum class PreviewScreen { Game, Home, Daily, Achievements };

// Lays a backdrop on the 720 × 1500 canvas the way the screens do (fill, image scaled to cover,
// wash) and puts sample texts and panels over it, to judge how the picture reads in play.
class PreviewSheet {
public:
    PreviewSheet(PreviewScreen screen, const QImage& backdrop, const QImage& icon);

    QImage render() const;

private:
    void paint_game(QPainter& p) const;
    void paint_home(QPainter& p) const;
    void paint_daily(QPainter& p) const;
    void paint_achievements(QPainter& p) const;

    PreviewScreen screen_;
    QImage backdrop_;
    QImage icon_;
};

}  // namespace glimdrop::textures
