#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

class QPainter;

namespace glimdrop {

// How a piece of text looks: type size in canvas units, colours, outline and shadow.
struct TextStyle {
    double size = 26.0;
    bool bold = false;
    QColor color{0xf7, 0xfb, 0xff};
    double outline = 0.0;
    QColor outline_color{Qt::transparent};
    QColor shadow{Qt::transparent};  // transparent: none
    QPointF shadow_offset;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    double line_spacing = 1.0;

    QString key() const;
};

// Text shaped into lines: DejaVu Sans for letters, Symbola for runs of pictographs (never for
// letters or spaces), wrapped at word boundaries when asked, one paragraph per "\n". Every glyph
// is drawn as a vector outline in the text's colour, so pictographs take its colour, outline and
// shadow like letters do. Pictographs of every shape are drawn at one optical size: each is
// scaled to fit a square of PICTOGRAPH_EM of the type size (a narrow or flat one a little larger,
// to cover as much as a square one, up to PICTOGRAPH_MAX_EM) and centred on the capitals' middle
// within its advance, so a trophy, a note and a lightning bolt weigh alike in a heading.
class TextLayout {
public:
    static constexpr double PICTOGRAPH_EM = 0.8;
    static constexpr double PICTOGRAPH_MAX_EM = 0.95;
    // A narrow or flat pictograph grows until the square root of its ink's area is this share
    // of a square one's side.
    static constexpr double PICTOGRAPH_AREA = 0.8;
    // The width of the band that gives pictographs the letters' weight, as a fraction of the size.
    static constexpr double PICTOGRAPH_WEIGHT = 0.02;
    static constexpr double PICTOGRAPH_BOLD_WEIGHT = 0.045;

    TextLayout(const QString& text, const TextStyle& style, double wrap_width = -1.0);

    QSizeF size() const { return size_; }
    // Draws the text inside `box` with the style's alignment.
    void paint(QPainter& painter, const QRectF& box) const;

    static QFont text_font(double size, bool bold = false);
    static QFont glyph_font(double size);
    // A character drawn from the pictograph font: arrows, technical symbols, shapes, symbols,
    // dingbats and the emoji planes; never a letter, digit, punctuation mark or "×".
    static bool is_pictograph(char32_t code);

private:
    struct Line {
        QTextLayout* layout;
        int index;
        double width;
    };
    QString text_;
    TextStyle style_;
    std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
    std::vector<Line> lines_;
    QSizeF size_;
};

}  // namespace glimdrop
