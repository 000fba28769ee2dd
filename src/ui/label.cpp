#include "ui/label.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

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

void Label::set_color(const QColor& color) {
    if (color == style_.color) return;
    style_.color = color;
    layout_.reset();  // the shaped text carries its colours
    update();
}

void Label::changed() {
    const QSizeF before = layout_ ? layout_->size() : QSizeF(-1, -1);
    prepareGeometryChange();
    layout_.reset();
    update();
    if (layout().size() != before) notify_size_changed();
}

void Label::on_resized() {
    if (style_.wrap || fit_width_) {
        prepareGeometryChange();
        layout_.reset();
    }
}

const TextLayout& Label::layout() const {
    const double wrap_width = style_.wrap ? width() : -1.0;
    const double key = style_.wrap || fit_width_ ? width() : -1.0;
    if (!layout_ || layout_width_ != key) {
        TextStyle style = style_;
        layout_ = std::make_unique<TextLayout>(text_, style, wrap_width);
        while (fit_width_ && width() > 0 && layout_->size().width() > width() && style.size > 10) {
            style.size = std::floor(style.size * 0.94);
            layout_ = std::make_unique<TextLayout>(text_, style, wrap_width);
        }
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
    if (fit_width_) return {0, TextLayout(text_, style_).size().height()};
    if (style_.wrap) {
        // Wrapped text asks for no width of its own, only for the height it needs at one.
        if (width <= 0.0) return {0, TextLayout(text_, style_, 1e6).size().height()};
        return TextLayout(text_, style_, width).size();
    }
    return layout().size();
}

QRectF Label::boundingRect() const {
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
    const TextLayout& text = layout();
    const QRectF box(QPointF(0, 0), size());
    const QString key = QStringLiteral("label:%1|%2|%3x%4|%5")
                            .arg(text_, style_.key())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(fitted_size_);
    RenderCache::draw(painter, this, key, boundingRect(), [&text, box](QPainter& p) { text.paint(p, box); });
}

}  // namespace glimdrop
