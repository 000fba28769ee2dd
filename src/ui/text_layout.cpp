#include "ui/text_layout.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

namespace glimdrop {

namespace {

const QString TEXT_FAMILY = QStringLiteral("DejaVu Sans");
const QString EMOJI_FAMILY = QStringLiteral("Noto Color Emoji");
const QString GLYPH_FAMILY = QStringLiteral("Symbola");

// Characters shown as coloured pictures by default, below the pictograph planes.
bool emoji_presentation_bmp(char32_t c) {
    static const char32_t singles[] = {0x231A, 0x231B, 0x23E9, 0x23EA, 0x23EB, 0x23EC, 0x23F0, 0x23F3, 0x25FD, 0x25FE,
                                       0x2614, 0x2615, 0x267F, 0x2693, 0x26A1, 0x26AA, 0x26AB, 0x26BD, 0x26BE, 0x26C4,
                                       0x26C5, 0x26CE, 0x26D4, 0x26EA, 0x26F2, 0x26F3, 0x26F5, 0x26FA, 0x26FD, 0x2705,
                                       0x270A, 0x270B, 0x2728, 0x274C, 0x274E, 0x2753, 0x2754, 0x2755, 0x2757, 0x2795,
                                       0x2796, 0x2797, 0x27B0, 0x27BF, 0x2B1B, 0x2B1C, 0x2B50, 0x2B55};
    if (c >= 0x2648 && c <= 0x2653) return true;
    return std::find(std::begin(singles), std::end(singles), c) != std::end(singles);
}

const QRawFont& text_raw_font() {
    static const QRawFont raw = QRawFont::fromFont(TextLayout::text_font(32));
    return raw;
}

}  // namespace

QString TextStyle::key() const {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7,%8|%9|%10|%11|%12")
        .arg(size)
        .arg(bold ? 1 : 0)
        .arg(color.rgba(), 0, 16)
        .arg(outline)
        .arg(outline_color.rgba(), 0, 16)
        .arg(shadow.rgba(), 0, 16)
        .arg(shadow_offset.x())
        .arg(shadow_offset.y())
        .arg(int(align))
        .arg(wrap ? 1 : 0)
        .arg(line_spacing)
        .arg(mono_pictographs ? 1 : 0);
}

QFont TextLayout::text_font(double size, bool bold) {
    QFont font(TEXT_FAMILY);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont TextLayout::emoji_font(double size) {
    QFont font(EMOJI_FAMILY);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    return font;
}

QFont TextLayout::glyph_font(double size) {
    QFont font(GLYPH_FAMILY);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool TextLayout::is_pictograph(char32_t c) {
    if (c <= 0x7F) return false;
    if (c >= 0x1F000 && c <= 0x1FAFF) return true;
    if (emoji_presentation_bmp(c)) return true;
    // Symbols the letter font lacks (the stopwatch, say) come from the pictograph font.
    if (c >= 0x2000 && c <= 0x2BFF) return !text_raw_font().supportsCharacter(c);
    return false;
}

TextLayout::TextLayout(const QString& text, const TextStyle& style, double wrap_width) : text_(text), style_(style) {
    const QFont font = text_font(style.size, style.bold);
    QTextCharFormat emoji_format;
    emoji_format.setFont(style.mono_pictographs ? glyph_font(style.size) : emoji_font(style.size),
                         QTextCharFormat::FontPropertiesAll);

    const bool wrap = style.wrap && wrap_width > 0.0;
    double y = 0.0, widest = 0.0;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout->setTextOption(option);

        // Runs of pictographs (with their joiners and presentation selectors) get the colour font.
        QList<QTextLayout::FormatRange> ranges;
        const std::u32string codes = paragraph.toStdU32String();
        int utf16 = 0, run_start = -1;
        for (size_t i = 0; i < codes.size(); ++i) {
            char32_t c = codes[i];
            int len = c > 0xFFFF ? 2 : 1;
            bool joins = (c == 0xFE0F || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF)) && run_start >= 0;
            bool pict = is_pictograph(c) || joins || (c == 0x200D && run_start >= 0);
            if (pict && run_start < 0) run_start = utf16;
            if (!pict && run_start >= 0) {
                ranges.append({run_start, utf16 - run_start, emoji_format});
                run_start = -1;
            }
            utf16 += len;
        }
        if (run_start >= 0) ranges.append({run_start, utf16 - run_start, emoji_format});
        layout->setFormats(ranges);

        layout->beginLayout();
        bool any = false;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(wrap ? wrap_width : 1e6);
            line.setPosition(QPointF(0.0, y));
            double h = std::max(line.height(), style.size * 1.17) * style.line_spacing;
            lines_.push_back({layout.get(), line.lineNumber(), line.naturalTextWidth()});
            widest = std::max(widest, line.naturalTextWidth());
            y += h;
            any = true;
        }
        layout->endLayout();
        if (!any) y += style.size * 1.17 * style.line_spacing;
        paragraphs_.push_back(std::move(layout));
    }
    size_ = QSizeF(std::ceil(widest), std::ceil(y));
}

void TextLayout::paint(QPainter& painter, const QRectF& box) const {
    if (text_.isEmpty()) return;
    double top = box.top();
    if (style_.align & Qt::AlignVCenter)
        top = box.top() + (box.height() - size_.height()) / 2.0;
    else if (style_.align & Qt::AlignBottom)
        top = box.bottom() - size_.height();

    QPainterPath outlines;                                // every letter glyph, placed
    std::vector<std::pair<QPointF, QGlyphRun>> pictures;  // colour runs, drawn plain
    for (const Line& entry : lines_) {
        QTextLine line = entry.layout->lineAt(entry.index);
        double x = box.left();
        if (style_.align & Qt::AlignHCenter)
            x = box.left() + (box.width() - entry.width) / 2.0;
        else if (style_.align & Qt::AlignRight)
            x = box.right() - entry.width;
        const QPointF origin(x, top);
        for (const QGlyphRun& run : line.glyphRuns()) {
            if (run.rawFont().familyName().contains(QStringLiteral("Emoji"))) {
                pictures.emplace_back(origin, run);
                continue;
            }
            const QRawFont raw = run.rawFont();
            const auto glyphs = run.glyphIndexes();
            const auto positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                outlines.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i] + origin));
        }
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (style_.shadow.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(style_.shadow);
        painter.drawPath(outlines.translated(style_.shadow_offset));
        if (style_.outline > 0.0) {
            painter.setPen(QPen(style_.shadow, style_.outline * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(outlines.translated(style_.shadow_offset));
        }
    }
    if (style_.outline > 0.0 && style_.outline_color.alpha() > 0) {
        painter.setPen(QPen(style_.outline_color, style_.outline * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outlines);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(style_.color);
    painter.drawPath(outlines);
    for (const auto& [origin, run] : pictures) painter.drawGlyphRun(origin, run);
    painter.restore();
}

}  // namespace glimdrop
