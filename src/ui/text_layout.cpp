#include "ui/text_layout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHashFunctions>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTextCharFormat>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace glimdrop {

namespace {

const QString TEXT_FAMILY = QStringLiteral("DejaVu Sans");
const QString GLYPH_FAMILY = QStringLiteral("Symbola");

const QRawFont& text_raw_font() {
    static const QRawFont raw = QRawFont::fromFont(TextLayout::text_font(32));
    return raw;
}

// The middle of the capitals above the baseline, as a fraction of the type size.
double cap_middle() {
    static const double middle = text_raw_font().capHeight() / 2.0 / 32.0;
    return middle;
}

// How much a pictograph's outline of `ink` is scaled: to fit a square of side `fitted`; a glyph
// much narrower or flatter than a square (a lightning bolt, a ribbon) grows until it covers as
// much as a square one would, but never past `ceiling` on its long side nor past its advance.
double fitted_scale(const QRectF& ink, double advance, double fitted, double ceiling) {
    const double long_side = std::max(ink.width(), ink.height());
    const double in_square = fitted / long_side;
    const double by_area = TextLayout::PICTOGRAPH_AREA * fitted / std::sqrt(ink.width() * ink.height());
    const double most = std::min(ceiling / long_side, advance / ink.width());
    return std::max(in_square, std::min(by_area, most));
}

// A pictograph's outline fitted by `fitted_scale` and centred on the origin, with its band of
// `weight` joined to it. Joining is slow and the same few pictographs recur on every screen, so
// the outlines are kept (a few hundred at most, under a lock should text ever be drawn off the frame thread).
QPainterPath weighted_pictograph(const QRawFont& raw, quint32 glyph, double advance, double fitted, double ceiling,
                                 double weight) {
    struct Key {
        quint32 glyph;
        int pixels, fitted, ceiling, weight, advance;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return qHashMulti(0, k.glyph, k.pixels, k.fitted, k.ceiling, k.weight, k.advance);
        }
    };
    static std::mutex guard;
    static std::unordered_map<Key, QPainterPath, KeyHash> kept;
    const auto hundredths = [](double v) { return int(std::lround(v * 100.0)); };
    const Key key{glyph,
                  int(std::lround(raw.pixelSize())),
                  hundredths(fitted),
                  hundredths(ceiling),
                  hundredths(weight),
                  hundredths(advance)};
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (const auto found = kept.find(key); found != kept.end()) return found->second;
    }
    const QPainterPath outline = raw.pathForGlyph(glyph);
    const QRectF ink = outline.boundingRect();
    QPainterPath placed;
    if (!ink.isEmpty()) {
        const double scale = fitted_scale(ink, advance, fitted, ceiling);
        QTransform place;
        place.scale(scale, scale);
        place.translate(-ink.center().x(), -ink.center().y());
        placed = place.map(outline);
        if (weight > 0.0) {
            QPainterPathStroker band;
            band.setWidth(weight);
            band.setJoinStyle(Qt::RoundJoin);
            band.setCapStyle(Qt::RoundCap);
            placed = placed.united(band.createStroke(placed));
        }
    }
    const std::lock_guard<std::mutex> lock(guard);
    if (kept.size() >= 512) kept.clear();
    kept.emplace(key, placed);
    return placed;
}

}  // namespace

QString TextStyle::key() const {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7,%8|%9|%10|%11")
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
        .arg(line_spacing);
}

QFont TextLayout::text_font(double size, bool bold) {
    QFont font(TEXT_FAMILY);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont TextLayout::glyph_font(double size) {
    QFont font(GLYPH_FAMILY);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool TextLayout::is_pictograph(char32_t c) {
    if (c >= 0x1F000 && c <= 0x1FAFF) return true;  // the emoji planes
    if (c >= 0x2190 && c <= 0x21FF) return true;    // arrows
    if (c >= 0x2300 && c <= 0x23FF) return true;    // technical symbols
    if (c >= 0x25A0 && c <= 0x27BF) return true;    // shapes, symbols, dingbats
    return c >= 0x2B00 && c <= 0x2BFF;              // more symbols and arrows
}

TextLayout::TextLayout(const QString& text, const TextStyle& style, double wrap_width) : text_(text), style_(style) {
    const QFont font = text_font(style.size, style.bold);
    QTextCharFormat glyph_format;
    glyph_format.setFont(glyph_font(style.size), QTextCharFormat::FontPropertiesAll);
    // Lines are as tall as the letters make them: the pictograph font's deeper descent, which
    // its glyphs never reach once fitted, would make a line with an icon taller than one without.
    const double line_height = std::max(QFontMetricsF(font).height(), style.size * 1.17);

    const bool wrap = style.wrap && wrap_width > 0.0;
    double y = 0.0, widest = 0.0;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout->setTextOption(option);

        // Runs of pictographs (with their joiners and presentation selectors) get the glyph font.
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
                ranges.append({run_start, utf16 - run_start, glyph_format});
                run_start = -1;
            }
            utf16 += len;
        }
        if (run_start >= 0) ranges.append({run_start, utf16 - run_start, glyph_format});
        layout->setFormats(ranges);

        layout->beginLayout();
        bool any = false;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(wrap ? wrap_width : 1e6);
            line.setPosition(QPointF(0.0, y));
            double h = line_height * style.line_spacing;
            lines_.push_back({layout.get(), line.lineNumber(), line.naturalTextWidth()});
            widest = std::max(widest, line.naturalTextWidth());
            y += h;
            any = true;
        }
        layout->endLayout();
        if (!any) y += line_height * style.line_spacing;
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

    QPainterPath outlines;                                // every glyph, placed
    std::vector<std::pair<QPointF, QGlyphRun>> pictures;  // glyphs of a colour font, drawn plain
    // The glyph font's pictographs are drawn with thin lines; they are given the weight of the
    // letters beside them by a band around their outlines, which the fitted size includes.
    const double weight = (style_.bold ? PICTOGRAPH_BOLD_WEIGHT : PICTOGRAPH_WEIGHT) * style_.size;
    const double fitted = PICTOGRAPH_EM * style_.size - weight;
    const double ceiling = PICTOGRAPH_MAX_EM * style_.size - weight;
    for (const Line& entry : lines_) {
        QTextLine line = entry.layout->lineAt(entry.index);
        double x = box.left();
        if (style_.align & Qt::AlignHCenter)
            x = box.left() + (box.width() - entry.width) / 2.0;
        else if (style_.align & Qt::AlignRight)
            x = box.right() - entry.width;
        const QPointF origin(x, top);
        for (const QGlyphRun& run : line.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            // A character the glyph font lacks may come from a colour font Qt fell back to.
            if (raw.familyName().contains(QStringLiteral("Emoji"))) {
                pictures.emplace_back(origin, run);
                continue;
            }
            const bool pictographs = raw.familyName() == GLYPH_FAMILY;
            const auto glyphs = run.glyphIndexes();
            const auto positions = run.positions();
            const auto advances = pictographs ? raw.advancesForGlyphIndexes(glyphs) : QList<QPointF>();
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                if (!pictographs) {
                    outlines.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i] + origin));
                    continue;
                }
                const QPointF centre =
                    origin + positions[i] + QPointF(advances[i].x() / 2.0, -cap_middle() * style_.size);
                outlines.addPath(
                    weighted_pictograph(raw, glyphs[i], advances[i].x(), fitted, ceiling, weight).translated(centre));
            }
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
