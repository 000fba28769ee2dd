/*
 * Checks how BoxLayout places its children along a row or column: spacing, margins, alignment,
 * minimum sizes and the sharing of free space. The tests give a box a fixed geometry, add items
 * and read their positions back, with no screen or game involved. The last two use a Label, whose
 * size depends on its text, to see when a box arranges itself again.
 */
#include <gtest/gtest.h>

#include "ui/box_layout.h"
#include "ui/label.h"

using namespace glimdrop;

namespace {

UiItem* block(double w, double h, bool expand_h = false, bool expand_v = false) {
    auto* item = new UiItem;
    item->set_min_size({w, h});
    item->expand_h = expand_h;
    item->expand_v = expand_v;
    return item;
}

}  // namespace

TEST(BoxLayout, ColumnGivesEachRowItsHeightAndTheRestToTheExpandingOne) {
    BoxLayout column(BoxLayout::Direction::VERTICAL);
    column.set_spacing(12);
    column.set_geometry(QRectF(0, 0, 676, 1456));
    // Two gaps of 12 take 24, so the expanding row gets 1456 - 50 - 76 - 24 = 1306, well over its
    // minimum of 760.
    UiItem* top = column.add(block(0, 50));
    UiItem* board = column.add(block(0, 760, false, true));
    UiItem* bottom = column.add(block(0, 76));
    EXPECT_EQ(top->pos(), QPointF(0, 0));
    EXPECT_EQ(top->size(), QSizeF(676, 50));
    EXPECT_EQ(board->pos(), QPointF(0, 62));
    EXPECT_DOUBLE_EQ(board->height(), 1456 - 50 - 76 - 24);
    EXPECT_DOUBLE_EQ(bottom->y(), 1456 - 76);
}

TEST(BoxLayout, RowSharesWidthEquallyAmongExpandingChildrenButNeverBelowTheirMinimum) {
    BoxLayout row(BoxLayout::Direction::HORIZONTAL);
    row.set_spacing(10);
    row.set_geometry(QRectF(0, 0, 610, 76));
    UiItem* a = row.add(block(100, 0, true));
    UiItem* b = row.add(block(250, 0, true));
    // Without the gap 600 is left, 300 each: the minimums of 100 and 250 do not skew the shares.
    EXPECT_DOUBLE_EQ(a->width(), 300);
    EXPECT_DOUBLE_EQ(b->width(), 300);
    EXPECT_DOUBLE_EQ(b->x(), 310);
    EXPECT_DOUBLE_EQ(a->height(), 76);
    // Now an equal share is too small for b: it takes 400 and a gets the remaining 200.
    b->set_min_width(400);
    EXPECT_DOUBLE_EQ(b->width(), 400);
    EXPECT_DOUBLE_EQ(a->width(), 200);
}

TEST(BoxLayout, WithNothingExpandingRowsAlignAsAsked) {
    BoxLayout column(BoxLayout::Direction::VERTICAL);
    column.set_geometry(QRectF(0, 0, 100, 300));
    UiItem* only = column.add(block(0, 100));
    EXPECT_DOUBLE_EQ(only->y(), 0);
    // The free height is 300 - 100 = 200: half of it goes above when centred, all of it at the
    // end.
    column.set_align(BoxLayout::Align::CENTER);
    EXPECT_DOUBLE_EQ(only->y(), 100);
    column.set_align(BoxLayout::Align::END);
    EXPECT_DOUBLE_EQ(only->y(), 200);
}

TEST(BoxLayout, MarginsAndCrossAxisShrinking) {
    BoxLayout row(BoxLayout::Direction::HORIZONTAL);
    row.set_margins({14, 14, 14, 14});
    row.set_geometry(QRectF(0, 0, 400, 108));
    UiItem* badge = row.add(block(74, 74));
    badge->shrink_v = true;
    row.arrange();
    // Inside the margins 80 of the 108 is left; the 74 high badge is centred in it, at 14 + 3 =
    // 17.
    EXPECT_EQ(badge->pos(), QPointF(14, 17));
    EXPECT_EQ(badge->size(), QSizeF(74, 74));
}

TEST(BoxLayout, WrappedTextMakesItsRowTaller) {
    BoxLayout column(BoxLayout::Direction::VERTICAL);
    column.set_geometry(QRectF(0, 0, 200, 1000));
    TextStyle style;
    style.wrap = true;
    auto* label = column.add(new Label("one two three four five six seven eight nine ten", style));
    const double wrapped = label->height();
    EXPECT_GT(wrapped, 2 * style.size);
    column.set_size({2000, 1000});
    EXPECT_LT(label->height(), wrapped);
}

TEST(BoxLayout, ATextChangeArrangesTheBoxOnlyWhenItsSizeChanges) {
    BoxLayout column(BoxLayout::Direction::VERTICAL);
    column.set_geometry(QRectF(0, 0, 400, 400));
    auto* label = column.add(new Label("02:59"));
    auto* below = column.add(block(0, 10));
    const double y = below->y();
    // The offset serves as a marker: an arrangement would put x back to 0.
    below->setX(-10);          // moved by an effect
    label->set_text("02:58");  // digits are all as wide: no new arrangement
    EXPECT_DOUBLE_EQ(below->x(), -10);
    label->set_text("02:58\nand another line");
    EXPECT_DOUBLE_EQ(below->x(), 0);
    EXPECT_GT(below->y(), y);
}
