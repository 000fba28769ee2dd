/*
 * Builds widgets and whole screens through a ScreenKit over a bare scene, then checks their
 * colours, sizes, label texts, layer order and reaction to clicks. Each fixture test gets its own
 * scene, root item and kit; containers hang their layers on that root, and tests read them back by
 * walking its children. Images come from a path lookup that finds nothing until a test sets
 * `assets`. Clearing a screen detaches its items at once but deletes them later, so tests that
 * build a second screen clear the first beforehand.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QTemporaryDir>
#include <QTest>

#include "ui/backdrop.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/canvas_view.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/scene_shot.h"
#include "ui/screen_kit.h"
#include "ui/scroll_area.h"
#include "ui/text_field.h"
#include "ui/toggle_switch.h"

using namespace glimdrop;

namespace {

// Every label under `item`, depth first, in order.
void collect_labels(QGraphicsItem* item, QStringList& out) {
    // A label goes in before its own children, and siblings follow Qt's stacking order, so tests
    // can compare the whole list or take its last entry.
    if (auto* label = dynamic_cast<Label*>(item)) out << label->text();
    for (QGraphicsItem* child : item->childItems()) collect_labels(child, out);
}

QStringList texts(QGraphicsItem* item) {
    QStringList out;
    collect_labels(item, out);
    return out;
}

// Member order matters: the kit takes `root`, so it must come after it. On teardown the kit goes
// first and the scene last, taking the root with it.
struct KitFixture : ::testing::Test {
    QGraphicsScene scene{0, 0, 720, 1500};
    UiItem* root = new UiItem;
    QString assets;  // empty: every image is missing
    // The lookup captures the fixture and reads `assets` on each call, so a test may change the
    // folder after the kit exists and the next lookup sees it.
    ScreenKit kit{root,
                  [this](const QString& relative) { return assets.isEmpty() ? QString() : assets + "/" + relative; }};

    KitFixture() {
        // From here the scene owns the root, which is why no test deletes it.
        scene.addItem(root);
        root->set_size({720, 1500});
    }
    // Direct children of the root only, bottom layer first: the first is the backdrop and the last
    // lies on top.
    std::vector<QGraphicsItem*> layers() const {
        std::vector<QGraphicsItem*> out;
        for (QGraphicsItem* child : root->childItems()) out.push_back(child);
        return out;
    }
};

}  // namespace

TEST(Palette, LighteningAndDarkeningMoveTheChannelsAndKeepAlpha) {
    const QColor c = Palette::rgba(0.2, 0.4, 0.6, 0.5);
    // Lightening moves each channel a quarter of the way to 1: 0.2 + 0.8 * 0.25 = 0.4. Darkening
    // by 0.5 below scales towards 0, so 0.6 becomes 0.3. The tolerance leaves room for QColor's
    // 16-bit rounding.
    const QColor light = Palette::lightened(c, 0.25);
    EXPECT_NEAR(light.redF(), 0.4, 1e-4);
    EXPECT_NEAR(light.greenF(), 0.55, 1e-4);
    EXPECT_NEAR(light.blueF(), 0.7, 1e-4);
    EXPECT_NEAR(light.alphaF(), 0.5, 1e-4);
    const QColor dark = Palette::darkened(c, 0.5);
    EXPECT_NEAR(dark.redF(), 0.1, 1e-4);
    EXPECT_NEAR(dark.blueF(), 0.3, 1e-4);
    EXPECT_NEAR(dark.alphaF(), 0.5, 1e-4);
}

TEST_F(KitFixture, RoundedStyleMarginsFollowTheBorder) {
    StyleBox plain = kit._style(Qt::red);
    EXPECT_EQ(plain.radius, 16);
    EXPECT_EQ(plain.content_margins(), QMarginsF(14, 0, 14, 0));
    // The border of 3 raises the zero top and bottom margins to 3, while the sides stay at 14 and
    // don't grow to 17.
    plain.with_border(3, Qt::white);
    EXPECT_EQ(plain.content_margins(), QMarginsF(14, 3, 14, 3));
    EXPECT_EQ(plain.shadow.alpha(), 0);
}

TEST_F(KitFixture, PlainButtonLooks) {
    Button* button = kit._make_button("GO");
    EXPECT_EQ(button->min_size().height(), 62);
    EXPECT_EQ(button->caption(), QStringLiteral("GO"));
    EXPECT_EQ(button->looks().normal.fill, Palette::BUTTON);
    EXPECT_EQ(button->looks().normal.radius, 14);
    EXPECT_EQ(button->looks().pressed->fill, Palette::BUTTON_PRESSED);
    // The button was never given a parent or a scene, so the test has to delete it.
    delete button;
}

TEST_F(KitFixture, HomeActionCardLooksAndDisabledSlate) {
    const QColor color = Palette::play_card();
    Button* card = kit._make_home_action("▶", "PLAY", "Chase your best", color);
    EXPECT_EQ(card->min_size().height(), 108);
    EXPECT_EQ(card->looks().normal.fill, color);
    EXPECT_EQ(card->looks().hover->fill, Palette::lightened(color, 0.1));
    EXPECT_EQ(card->looks().pressed->fill, Palette::darkened(color, 0.16));
    EXPECT_EQ(card->looks().normal.radius, 22);
    EXPECT_EQ(texts(card), (QStringList{"▶", "PLAY", "Chase your best"}));
    // Whatever colour a card was made with, disabling it gives the same slate fill and keeps its
    // three labels.
    for (const QColor& any : {color, Palette::back_card(), QColor(Qt::green)}) {
        Button* other = kit._make_home_action("▶", "PLAY", "Chase your best", any);
        other->set_disabled(true);
        EXPECT_EQ(other->current_look().fill, Palette::disabled_card());
        EXPECT_EQ(texts(other).size(), 3);
        delete other;
    }
    delete card;
}

TEST_F(KitFixture, AchievementCardUnlocksWhenProgressReachesTarget) {
    BoxLayout column;
    column.set_size({600, 1000});
    struct Case {
        int64_t progress, target;
        const char* status;
        QColor title;
    };
    // Exactly on target, past it, and one short. Progress of 7 out of 5 must read as unlocked, not
    // as "7 / 5".
    const Case cases[] = {
        {5, 5, "UNLOCKED ✦", Palette::GOLD},
        {7, 5, "UNLOCKED ✦", Palette::GOLD},
        {4, 5, "4 / 5", Palette::MAIN_TEXT},
    };
    for (const Case& c : cases) {
        Panel* card = kit._achievement_card(&column, "🏆", "WORDSMITH", "Make a long word", c.progress, c.target);
        const QStringList t = texts(card);
        EXPECT_EQ(t.last(), QString::fromUtf8(c.status));
        const bool unlocked = c.progress >= c.target;
        EXPECT_EQ(card->style().border, unlocked ? Palette::GOLD : QColor("#506993"));
        EXPECT_GE(card->height(), 126);
        // Only the counter contains a slash, so this proves that it is gone once the card is
        // unlocked.
        EXPECT_EQ(t.filter("/").size(), unlocked ? 0 : 1);
    }
}

TEST_F(KitFixture, SettingSwitchCaptionFollowsEveryFlip) {
    BoxLayout* column = kit._home_container();
    ToggleSwitch* toggle = kit._setting_row(column, "MUSIC", "Play music", true, Palette::back_card());
    EXPECT_TRUE(toggle->is_on());
    EXPECT_EQ(toggle->caption(), QStringLiteral("ON"));
    EXPECT_GE(toggle->width(), 106);
    EXPECT_GE(toggle->height(), 66);
    CanvasView view(&scene);
    view.resize(360, 750);
    view.show();
    // Worked out after the view is resized and shown, since the mapping depends on the view's
    // final size and transform.
    const QPoint at = view.mapFromScene(toggle->mapToScene(toggle->boundingRect().center()));
    // The switch starts on, so the first click turns it off; caption and state must agree after
    // each one.
    for (const char* expected : {"OFF", "ON", "OFF"}) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(toggle->caption(), QString(expected));
        EXPECT_EQ(toggle->is_on(), QString(expected) == "ON");
    }
}

TEST_F(KitFixture, ResultStatSharesItsRow) {
    BoxLayout row(BoxLayout::Direction::HORIZONTAL);
    row.set_spacing(10);
    row.set_size({620, 112});
    Panel* a = kit._result_stat(&row, "★", "1234", "SCORE");
    Panel* b = kit._result_stat(&row, "⏱", "02:11", "A LONGER CAPTION");
    // The longer caption must not win extra width: the row's 620 less the gap of 10 leaves 305 for
    // each panel.
    EXPECT_DOUBLE_EQ(a->width(), b->width());
    EXPECT_EQ(texts(a), (QStringList{"★ 1234", "SCORE"}));
    // An item that accepts no buttons lets a press fall through to whatever lies beneath it.
    EXPECT_EQ(a->acceptedMouseButtons(), Qt::NoButton);
}

TEST_F(KitFixture, ContainersLayTheirLayersAndInsetTheirColumn) {
    BoxLayout* base = kit._base_container();
    auto l = layers();
    // An assert rather than an expect, because the lines below index into the list.
    ASSERT_EQ(l.size(), 2u);
    auto* backdrop = dynamic_cast<Backdrop*>(l[0]);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->fill(), Palette::PAGE_BASE);
    EXPECT_EQ(backdrop->wash(), Palette::rgba(0.01, 0.03, 0.09, 0.14));
    EXPECT_EQ(backdrop->size(), QSizeF(720, 1500));
    EXPECT_EQ(base->pos(), QPointF(22, 22));
    // An inset of 22 on each side: 720 - 44 = 676 and 1500 - 44 = 1456. The home area below does
    // the same with 18, giving 684 by 1464.
    EXPECT_EQ(base->size(), QSizeF(676, 1456));
    EXPECT_EQ(base->spacing(), 12);

    kit._clear_screen();
    EXPECT_TRUE(root->childItems().isEmpty());
    BoxLayout* home = kit._home_container();
    l = layers();
    ASSERT_EQ(l.size(), 7u);  // backdrop, five sparkles, scroll area
    auto* area = dynamic_cast<ScrollArea*>(l.back());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->pos(), QPointF(18, 18));
    EXPECT_EQ(area->size(), QSizeF(684, 1464));
    EXPECT_EQ(home, area->content());
    EXPECT_EQ(home->spacing(), 14);
    QStringList stars;
    // Layers 1 to 5 are the sparkles between backdrop and scroll area; three of one glyph and two
    // of the other account for all five.
    for (size_t i = 1; i < 6; ++i) stars << static_cast<Label*>(l[i])->text();
    EXPECT_EQ(stars.count("✦"), 3);
    EXPECT_EQ(stars.count("★"), 2);

    kit._clear_screen();
    kit._daily_container();
    EXPECT_EQ(static_cast<Backdrop*>(layers()[0])->wash(), Palette::rgba(0.01, 0.03, 0.09, 0.44));
    kit._clear_screen();
    kit._achievements_container();
    EXPECT_EQ(static_cast<Backdrop*>(layers()[0])->wash(), Palette::rgba(0.01, 0.03, 0.1, 0.38));
    EXPECT_NE(dynamic_cast<ScrollArea*>(layers().back()), nullptr);
}

TEST_F(KitFixture, ClearScreenDiscardsEverythingOnceControlReturns) {
    BoxLayout* column = kit._base_container();
    // A QPointer turns null when its object is destroyed, which lets the test tell a detached
    // button from a deleted one.
    QPointer<Button> button = column->add(kit._make_button("X"));
    kit._clear_screen();
    EXPECT_TRUE(root->childItems().isEmpty());
    EXPECT_FALSE(button.isNull());  // a click handler may still be running on it
    EXPECT_EQ(button->scene(), nullptr);
    // No event loop runs here, so the pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(button.isNull());
}

TEST_F(KitFixture, AMissingImageLeavesItsLayerEmptyAndTheFillAndWashShow) {
    kit._base_container();
    // The shot is a tenth of the scene's size, so pixel (36, 75) is the scene's centre, where the
    // empty column draws nothing.
    const QImage missing = SceneShot::render(scene, {72, 150});
    // The page fill under the light wash.
    const QColor c = missing.pixelColor(36, 75);
    const QColor wash = Palette::rgba(0.01, 0.03, 0.09, 0.14);
    // A wash of alpha 0.14 leaves 0.86 of the fill: red is 16 * 0.86 + 3 * 0.14, about 14, and
    // blue about 37.
    EXPECT_NEAR(c.red(), 0x10 * 0.86 + wash.red() * 0.14, 2);
    EXPECT_NEAR(c.blue(), 0x27 * 0.86 + wash.blue() * 0.14, 2);

    QTemporaryDir dir;
    // QImage::save doesn't create folders, so the subfolder has to exist first.
    QDir().mkpath(dir.path() + "/textures");
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(dir.path() + "/textures/glimdrop_game_backdrop.png");
    // Must be set before the container is rebuilt, as that is when the same kit can find the
    // picture.
    assets = dir.path();
    kit._clear_screen();
    kit._base_container();
    const QColor shown = SceneShot::render(scene, {72, 150}).pixelColor(36, 75);
    // Pure red under the same wash comes to about 220, far above the 14 or so of the bare fill.
    EXPECT_GT(shown.red(), 200);
}

TEST_F(KitFixture, TextFieldKeepsToItsLengthLimit) {
    BoxLayout* column = kit._home_container();
    auto* field = column->add(new TextField("Ada", 20, "Your name"));
    EXPECT_EQ(field->text(), QStringLiteral("Ada"));
    EXPECT_GE(field->height(), 64);
    // Text set from code is cut to the limit too, not just typed text: 30 characters become 20.
    field->set_text(QString(30, QChar('x')));
    EXPECT_EQ(field->text().size(), 20);
    EXPECT_EQ(field->max_length(), 20);
    EXPECT_TRUE(field->line_edit()->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(field->line_edit()->placeholderText(), QStringLiteral("Your name"));
}
