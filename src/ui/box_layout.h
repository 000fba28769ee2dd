#pragma once

#include <QMarginsF>
#include <QPointer>
#include <vector>

#include "ui/ui_item.h"

namespace glimdrop {

// A vertical or horizontal box: its children one after another with spacing between them,
// inside its margins. Along the box, each child takes its preferred length and expanding
// children share what is left in proportion to their stretch (never below their own
// preferred length); across it, children fill the box. When nothing expands, the run of
// children is aligned to the start, the centre or the end.
class BoxLayout : public UiItem {
    Q_OBJECT
public:
    enum class Direction { VERTICAL, HORIZONTAL };
    enum class Align { START, CENTER, END };

    explicit BoxLayout(Direction direction = Direction::VERTICAL, QGraphicsItem* parent = nullptr);

    // Adds `child` at the end and takes ownership of it.
    template <class T>
    T* add(T* child) {
        add_item(child);
        return child;
    }
    void add_item(UiItem* child);
    void clear();
    std::vector<UiItem*> items() const;

    void set_spacing(double spacing);
    void set_margins(QMarginsF margins);
    void set_align(Align align);
    double spacing() const { return spacing_; }
    QMarginsF margins() const { return margins_; }
    Direction direction() const { return direction_; }

    QSizeF content_size(double width) const override;
    // Places the children again.
    void arrange();

protected:
    void on_resized() override { arrange(); }
    void child_size_changed(UiItem* child) override;
    QRectF inner_rect() const;
    // Lengths along the box for its children within `room`, `across` being the width that
    // a vertical box's children get.
    std::vector<double> lengths(const std::vector<UiItem*>& list, double room, double across) const;

private:
    Direction direction_;
    double spacing_ = 0.0;
    QMarginsF margins_;
    Align align_ = Align::START;
    std::vector<QPointer<UiItem>> children_;
    QSizeF last_content_{-1, -1};
};

}  // namespace glimdrop
