#pragma once

#include <memory>

#include "ui/text_layout.h"
#include "ui/ui_item.h"

namespace glimdrop {

// A line or block of text with alignment, optional word wrap, outline and shadow. Drawn once
// into a cached picture and copied while it stays the same.
class Label : public UiItem {
    Q_OBJECT
public:
    explicit Label(const QString& text = QString(), const TextStyle& style = TextStyle(),
                   QGraphicsItem* parent = nullptr);

    const QString& text() const { return text_; }
    void set_text(const QString& text);
    const TextStyle& style() const { return style_; }
    void set_style(const TextStyle& style);
    QColor color() const { return style_.color; }
    // Shrink the type, when the text is wider than the label, until it fits; such a label asks
    // for no width of its own.
    void set_fit_width(bool fit);
    // At most `lines` lines at the label's width (0: no limit): text past them is cut at a
    // character and ends in "…". Fitted type then shrinks only a quarter before the text is cut.
    // For texts that come from elsewhere (a server's names and sentences).
    void set_max_lines(int lines);
    // The text as drawn: the whole text, or its cut form.
    QString shown_text() const;
    // The type size the text is drawn at (smaller than the style's when fitted).
    double drawn_size() const { return layout_style().size; }
    void set_color(const QColor& color);

    QSizeF content_size(double width) const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    void on_resized() override;

private:
    const TextLayout& layout() const;
    // The text, cut to max_lines_ lines at `width` in `style`.
    QString cut_to_fit(const TextStyle& style, double width) const;
    TextStyle layout_style() const;
    void changed();
    QString text_;
    TextStyle style_;
    mutable std::unique_ptr<TextLayout> layout_;
    mutable double layout_width_ = -2.0;
    bool fit_width_ = false;
    int max_lines_ = 0;
    mutable QString shown_;
    mutable double fitted_size_ = 0.0;
};

}  // namespace glimdrop
