/*
 * Wraps a QLineEdit in a proxy so that it can live in the graphics scene, sized with its item. The
 * edit is held by a guarded pointer, and the accessors fall back to empty values once it is gone.
 */
#include "ui/text_field.h"

#include <QGraphicsProxyWidget>
#include <QLineEdit>

#include "ui/text_layout.h"

namespace glimdrop {

TextField::TextField(const QString& text, int max_length, const QString& placeholder, QGraphicsItem* parent)
    : UiItem(parent) {
    set_min_size({0, 64});
    edit_ = new QLineEdit;
    edit_->setMaxLength(max_length);
    edit_->setText(text.left(max_length));
    edit_->setPlaceholderText(placeholder);
    edit_->setFont(TextLayout::text_font(28));
    edit_->setAttribute(Qt::WA_TranslucentBackground);
    edit_->setStyleSheet(
        QStringLiteral("QLineEdit { background: rgba(8, 20, 44, 150); color: #f7fbff; border: 2px solid #506993;"
                       " border-radius: 14px; padding: 0 14px; selection-background-color: #315580; }"
                       "QLineEdit:focus { border-color: #ffd166; }"));
    proxy_ = new QGraphicsProxyWidget(this);
    proxy_->setWidget(edit_);
    // Connected after the first text is set, so construction emits nothing; later set_text() calls
    // that change the text do.
    connect(edit_, &QLineEdit::textChanged, this, &TextField::text_changed);
}

QString TextField::text() const { return edit_ ? edit_->text() : QString(); }

void TextField::set_text(const QString& text) {
    if (edit_) edit_->setText(text);
}

int TextField::max_length() const { return edit_ ? edit_->maxLength() : 0; }

void TextField::on_resized() {
    // A proxy is destroyed along with its widget, so a live edit_ also vouches for proxy_.
    if (edit_) proxy_->setGeometry(QRectF(QPointF(0, 0), size()));
}

}  // namespace glimdrop
