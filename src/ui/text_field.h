#pragma once

#include <QLineEdit>
#include <QPointer>

#include "ui/ui_item.h"

class QGraphicsProxyWidget;
class QLineEdit;

namespace glimdrop {

// A single-line text field with a length limit, drawn over a translucent rounded background.
class TextField : public UiItem {
    Q_OBJECT
public:
    explicit TextField(const QString& text, int max_length, const QString& placeholder = QString(),
                       QGraphicsItem* parent = nullptr);

    QString text() const;
    void set_text(const QString& text);
    int max_length() const;
    QLineEdit* line_edit() const { return edit_; }

signals:
    void text_changed(const QString& text);

protected:
    void on_resized() override;

private:
    QGraphicsProxyWidget* proxy_;
    QPointer<QLineEdit> edit_;
};

}  // namespace glimdrop
