#pragma once

#include <optional>

#include "ui/label.h"
#include "ui/panel.h"

namespace glimdrop {

// A pressable panel with a look per state and an optional caption. It reacts to the left
// button and to a finger (the canvas hands each finger over through `begin_press` and the calls
// after it) and fires `clicked` when the press that went down on it ends over it.
class Button : public Panel {
    Q_OBJECT
public:
    struct Looks {
        StyleBox normal;
        std::optional<StyleBox> hover;     // none: the normal look lightened a little
        std::optional<StyleBox> pressed;   // none: the normal look darkened a little
        std::optional<StyleBox> disabled;  // none: the normal look faded
    };

    // A button without a caption holds content of its own (a home action card).
    enum class Caption { SHOWN, NONE };
    explicit Button(const QString& caption, const Looks& looks, QGraphicsItem* parent = nullptr,
                    Caption kind = Caption::SHOWN);

    Label* caption_label() const { return caption_; }
    QString caption() const { return caption_ ? caption_->text() : QString(); }
    void set_caption(const QString& text);
    void set_looks(const Looks& looks);
    const Looks& looks() const { return looks_; }

    bool is_pressed() const { return pressed_ && inside_; }
    bool is_hovered() const { return hovered_; }
    void set_disabled(bool disabled);
    bool is_disabled() const { return !isEnabled(); }

    // The press no longer counts (a drag that became a scroll took it over).
    void cancel_press();
    // One pointer's press, in this button's units: the mouse is UiItem::MOUSE_POINTER, a finger
    // its touch point id. The last pointer to go down owns the press; only its lift can fire.
    void begin_press(int pointer);
    void move_press(int pointer, QPointF local);
    void end_press(int pointer, QPointF local);
    // The look for the current state.
    StyleBox current_look() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    virtual void on_clicked() {}

private:
    void refresh_look();
    Looks looks_;
    Label* caption_ = nullptr;
    bool pressed_ = false;
    int pointer_ = MOUSE_POINTER;
    bool inside_ = false;
    bool hovered_ = false;
};

}  // namespace glimdrop
