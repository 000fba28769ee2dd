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
    // Pictographs drawn from the monochrome glyph font (Symbola) instead of the colour one, so
    // that they take the text's colour, outline and shadow like letters do.
    bool mono_pictographs = false;

    QString key() const;
};

// Text shaped into lines: DejaVu Sans for letters, Noto Color Emoji for runs of pictographs
// (never for letters or spaces; Symbola instead when the style asks for monochrome ones),
// wrapped at word boundaries when asked, one paragraph per "\n". Glyphs are drawn as vector
// outlines so an outline can be stroked around them; colour pictographs are drawn plain.
class TextLayout {
public:
    TextLayout(const QString& text, const TextStyle& style, double wrap_width = -1.0);

    QSizeF size() const { return size_; }
    // Draws the text inside `box` with the style's alignment.
    void paint(QPainter& painter, const QRectF& box) const;

    static QFont text_font(double size, bool bold = false);
    static QFont emoji_font(double size);
    static QFont glyph_font(double size);
    // A character drawn with the colour pictograph font.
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
