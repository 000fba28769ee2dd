/*
 * Shapes, measures and paints text, shrinking it or cutting it when it must fit a width. Measuring
 * and painting go through layout(), which builds the shaped text on demand and keeps it, with
 * shown_ and fitted_size_, until a setter or a resize drops it. Setters that can alter the size
 * end in changed(), which rebuilds at once and sends a notice if the size moved. For wrapped,
 * fitted or limited text, content_size() measures throwaway layouts, so the kept one stays tied to
 * the current width.
 */
#include "ui/label.h"

#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/render_cache.h"

namespace glimdrop {

Label::Label(const QString& text, const TextStyle& style, QGraphicsItem* parent)
    : UiItem(parent), text_(text), style_(style) {}

void Label::set_text(const QString& text) {
    if (text == text_) return;
    text_ = text;
    changed();
}

void Label::set_style(const TextStyle& style) {
    style_ = style;
    changed();
}

void Label::set_fit_width(bool fit) {
    fit_width_ = fit;
    changed();
}

void Label::set_max_lines(int lines) {
    max_lines_ = std::max(0, lines);
    changed();
}

QString Label::shown_text() const {
    // shown_ is filled in by layout(), so it is stale or empty until that has run.
    layout();
    return shown_;
}

// layout() calls this, so it must measure with layouts of its own and never go through layout().
QString Label::cut_to_fit(const TextStyle& style, double width) const {
    if (max_lines_ <= 0 || width <= 0.0 || text_.isEmpty()) return text_;
    const double wrap_width = style.wrap ? width : -1.0;
    // The height limit is measured, not computed: for max_lines_ = 3 it is the height of "X\nX\nX"
    // in the same style, line spacing included.
    QString lines = QStringLiteral("X");
    for (int i = 1; i < max_lines_; ++i) lines += QStringLiteral("\nX");
    const double most_height = TextLayout(lines, style, wrap_width).size().height() + 0.5;
    const auto fits = [&](const QString& text) {
        const QSizeF size = TextLayout(text, style, wrap_width).size();
        return size.width() <= width + 0.5 && size.height() <= most_height;
    };
    if (fits(text_)) return text_;
    // The longest start, cut between characters as a reader sees them, that fits with "…".
    std::vector<qsizetype> cuts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_);
    // The whole text is no candidate, having failed above; the finder's -1 at the end also stops
    // the loop.
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text_.size(); at = finder.toNextBoundary())
        cuts.push_back(at);
    const auto cut_at = [this](qsizetype at) { return text_.left(at).trimmed() + QStringLiteral("…"); };
    // For "abcdef" the cuts are 1 to 5. If three characters fit, mid 2 fits (lo = 3), mid 4 and
    // then mid 3 fail (hi = 3), and cuts[2] = 3 gives "abc…".
    size_t lo = 0, hi = cuts.size();  // cuts[0, lo) fit; cuts[hi, end) do not
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (fits(cut_at(cuts[mid])))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo == 0 ? QStringLiteral("…") : cut_at(cuts[lo - 1]);
}

void Label::set_color(const QColor& color) {
    if (color == style_.color) return;
    style_.color = color;
    layout_.reset();  // the shaped text carries its colours
    update();
}

void Label::changed() {
    // Taken before the reset, for the comparison below. With no layout yet, (-1, -1) matches no
    // real size, so the notice goes out.
    const QSizeF before = layout_ ? layout_->size() : QSizeF(-1, -1);
    prepareGeometryChange();
    layout_.reset();
    update();
    if (layout().size() != before) notify_size_changed();
}

void Label::on_resized() {
    // The same test picks the key in layout(); a new setting that depends on the width belongs in
    // both.
    if (style_.wrap || fit_width_ || max_lines_ > 0) {
        prepareGeometryChange();
        layout_.reset();
    }
}

const TextLayout& Label::layout() const {
    const double wrap_width = style_.wrap ? width() : -1.0;
    // Text that ignores the width gets the fixed key -1, so resizing the label does not shape it
    // again.
    const double key = style_.wrap || fit_width_ || max_lines_ > 0 ? width() : -1.0;
    if (!layout_ || layout_width_ != key) {
        TextStyle style = style_;
        layout_ = std::make_unique<TextLayout>(text_, style, wrap_width);
        // With a line limit, cut text rather than tiny type.
        const double smallest = max_lines_ > 0 ? std::max(10.0, style_.size * 0.75) : 10.0;
        // Rounding down makes each step at least one unit until the floor. Size 40 with a line
        // limit can go 37, 34, 31, 30 and then stops, even if still too wide.
        while (fit_width_ && width() > 0 && layout_->size().width() > width() && style.size > smallest) {
            style.size = std::max(smallest, std::floor(style.size * 0.94));
            layout_ = std::make_unique<TextLayout>(text_, style, wrap_width);
        }
        shown_ = cut_to_fit(style, width());
        if (shown_ != text_) layout_ = std::make_unique<TextLayout>(shown_, style, wrap_width);
        fitted_size_ = style.size;
        layout_width_ = key;
    }
    return *layout_;
}

TextStyle Label::layout_style() const {
    layout();
    TextStyle style = style_;
    style.size = fitted_size_;
    return style;
}

QSizeF Label::content_size(double width) const {
    if (text_.isEmpty()) return {0, 0};
    // A limited label asks for the height of what it shows at that width, and no width of its own.
    const QString shown = max_lines_ > 0 ? cut_to_fit(style_, width > 0.0 ? width : 1e6) : text_;
    if (fit_width_ || (max_lines_ > 0 && !style_.wrap)) return {0, TextLayout(shown, style_).size().height()};
    if (style_.wrap) {
        // Wrapped text asks for no width of its own, only for the height it needs at one.
        if (width <= 0.0) return {0, TextLayout(shown, style_, 1e6).size().height()};
        return TextLayout(shown, style_, width).size();
    }
    return layout().size();
}

QRectF Label::boundingRect() const {
    // Centred text wider than the box sticks out on both sides: 140 in a box of 100 starts at x =
    // -20.
    const QSizeF text = layout().size();
    QRectF box(QPointF(0, 0), size());
    double x = 0, y = 0;
    if (style_.align & Qt::AlignHCenter)
        x = (box.width() - text.width()) / 2.0;
    else if (style_.align & Qt::AlignRight)
        x = box.width() - text.width();
    if (style_.align & Qt::AlignVCenter)
        y = (box.height() - text.height()) / 2.0;
    else if (style_.align & Qt::AlignBottom)
        y = box.height() - text.height();
    // Only the text itself: the empty rest of the box is never drawn nor repainted.
    const QRectF r(x, y, text.width(), text.height());
    double m = style_.outline + 2.0;
    QRectF out = r.adjusted(-m, -m, m, m);
    if (style_.shadow.alpha() > 0) out = out.united(out.translated(style_.shadow_offset));
    return out;
}

void Label::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (text_.isEmpty()) return;
    // Must come before the key is built, since it refreshes shown_ and fitted_size_.
    const TextLayout& text = layout();
    const QRectF box(QPointF(0, 0), size());
    const QString key = QStringLiteral("label:%1|%2|%3x%4|%5")
                            .arg(shown_, style_.key())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(fitted_size_);
    RenderCache::draw(painter, this, key, boundingRect(), [&text, box](QPainter& p) { text.paint(p, box); });
}

}  // namespace glimdrop
