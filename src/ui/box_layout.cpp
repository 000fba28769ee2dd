/*
 * Lays children out in a column or a row and reports how much room they need. arrange() asks
 * lengths() for each child's extent along the direction, then walks the list and sets geometries;
 * content_size() measures the same children without moving them. Changes to the children, spacing
 * or margins rearrange first and then announce a possible new size. When a child's size changes,
 * child_size_changed() does the same, but announces it only if the total differs from the one it
 * last recorded.
 */
#include "ui/box_layout.h"

#include <algorithm>

namespace glimdrop {

BoxLayout::BoxLayout(Direction direction, QGraphicsItem* parent) : UiItem(parent), direction_(direction) {}

void BoxLayout::add_item(UiItem* child) {
    child->setParentItem(this);
    children_.emplace_back(child);
    arrange();
    notify_size_changed();
}

void BoxLayout::clear() {
    for (auto& child : children_)
        if (child) delete child.data();
    children_.clear();
    arrange();
    notify_size_changed();
}

// Hidden and deleted children are left out, so they take up neither length nor a gap.
std::vector<UiItem*> BoxLayout::items() const {
    std::vector<UiItem*> out;
    for (const auto& child : children_)
        if (child && child->isVisible()) out.push_back(child.data());
    return out;
}

void BoxLayout::set_spacing(double spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    arrange();
    notify_size_changed();
}

void BoxLayout::set_margins(QMarginsF margins) {
    if (margins == margins_) return;
    margins_ = margins;
    arrange();
    notify_size_changed();
}

// Alignment moves the children but does not alter the content size, so no size change is
// announced.
void BoxLayout::set_align(Align align) {
    align_ = align;
    arrange();
}

QRectF BoxLayout::inner_rect() const { return boundingRect().marginsRemoved(margins_); }

std::vector<double> BoxLayout::lengths(const std::vector<UiItem*>& list, double room, double across) const {
    const bool vertical = direction_ == Direction::VERTICAL;
    std::vector<double> length(list.size());
    std::vector<double> own(list.size());
    std::vector<bool> flexible(list.size());
    double fixed = 0.0, stretch_total = 0.0;
    for (size_t i = 0; i < list.size(); ++i) {
        // A column passes its width so that wrapped text can report its height. A row passes 0, as
        // no widths are settled yet.
        QSizeF p = list[i]->preferred_size(vertical ? across : 0.0);
        own[i] = length[i] = vertical ? p.height() : p.width();
        flexible[i] = vertical ? list[i]->expand_v : list[i]->expand_h;
        if (flexible[i])
            stretch_total += list[i]->stretch;
        else
            fixed += length[i];
    }
    // Share the room among the expanding children; one that needs more than its share keeps
    // its own length and leaves the rest to the others.
    for (bool changed = true; changed && stretch_total > 0.0;) {
        changed = false;
        const double share_room = room - fixed;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!flexible[i]) continue;
            // Take a room of 300, a fixed child of 60 and two expanding ones of stretch 1 that
            // need 150 and 20. The share is 240 / 2 = 120, too little for the first, which becomes
            // fixed at 150. The next pass gives the second 300 - 210 = 90.
            const double share = share_room * list[i]->stretch / stretch_total;
            if (own[i] > share) {
                flexible[i] = false;
                fixed += own[i];
                stretch_total -= list[i]->stretch;
                length[i] = own[i];
                changed = true;
                // The totals have just changed, so shares already handed out are stale and the
                // next pass computes them again. Each restart makes one more child fixed, so the
                // loop ends.
                break;
            }
            length[i] = share;
        }
    }
    // Nothing is squeezed below its own length, so the sum can exceed the room and the children
    // then run past the end.
    return length;
}

QSizeF BoxLayout::content_size(double width) const {
    const auto list = items();
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge number.
    const double gaps = list.empty() ? 0.0 : spacing_ * double(list.size() - 1);
    const double inner_w = std::max(0.0, width - margins_.left() - margins_.right());
    double along = gaps, across = 0.0;
    if (direction_ == Direction::VERTICAL) {
        for (UiItem* child : list) {
            QSizeF p = child->preferred_size(inner_w);
            along += p.height();
            across = std::max(across, p.width());
        }
        return {across + margins_.left() + margins_.right(), along + margins_.top() + margins_.bottom()};
    }
    // A row's height depends on the widths its children get: wrapped text grows taller.
    std::vector<double> widths;
    if (width > 0.0) widths = lengths(list, inner_w - gaps, 0.0);
    for (size_t i = 0; i < list.size(); ++i) {
        // Without a given width each child counts at its preferred width. With one, an expanding
        // child counts at its share, so such a row can report the whole width it was offered.
        double w = width > 0.0 ? widths[i] : list[i]->preferred_size(0.0).width();
        QSizeF p = list[i]->preferred_size(w);
        along += std::max(w, list[i]->preferred_size(0.0).width());
        across = std::max(across, p.height());
    }
    return {along + margins_.left() + margins_.right(), across + margins_.top() + margins_.bottom()};
}

void BoxLayout::arrange() {
    const auto list = items();
    if (list.empty()) return;
    const QRectF inner = inner_rect();
    const bool vertical = direction_ == Direction::VERTICAL;
    const double gaps = spacing_ * double(list.size() - 1);
    const double room = (vertical ? inner.height() : inner.width()) - gaps;
    const std::vector<double> length = lengths(list, room, inner.width());

    bool any_flexible = false;
    for (UiItem* child : list) any_flexible |= vertical ? child->expand_v : child->expand_h;
    double used = gaps;
    for (double l : length) used += l;
    double pos = vertical ? inner.top() : inner.left();
    const double spare = (vertical ? inner.height() : inner.width()) - used;
    // Alignment matters just when no child expands and room is left. Two children of 100 with a
    // gap of 10 in 300 leave 90: CENTER starts 45 in, END 90 in. Children that overflow start at
    // the near edge.
    if (!any_flexible && spare > 0.0) {
        if (align_ == Align::CENTER)
            pos += spare / 2.0;
        else if (align_ == Align::END)
            pos += spare;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (vertical) {
            double w = inner.width(), x = inner.left();
            // Across the direction a child fills the layout unless it asks to shrink; then it is
            // centred at its preferred width, capped at the room there is.
            if (list[i]->shrink_h) {
                w = std::min(inner.width(), list[i]->preferred_size(0.0).width());
                x = inner.left() + (inner.width() - w) / 2.0;
            }
            list[i]->set_geometry(QRectF(x, pos, w, length[i]));
        } else {
            double h = inner.height(), y = inner.top();
            if (list[i]->shrink_v) {
                // The height is asked for at the width just assigned, since wrapped text depends
                // on it.
                h = std::min(inner.height(), list[i]->preferred_size(length[i]).height());
                y = inner.top() + (inner.height() - h) / 2.0;
            }
            list[i]->set_geometry(QRectF(pos, y, length[i], h));
        }
        pos += length[i] + spacing_;
    }
}

void BoxLayout::child_size_changed(UiItem*) {
    // The children are rearranged even if the total stays the same, because one may have grown
    // while another shrank.
    arrange();
    const QSizeF now = content_size(width());
    if (now != last_content_) {
        last_content_ = now;
        notify_size_changed();
    }
}

}  // namespace glimdrop
