/*
 * Draws the tutorial as one card that is thrown away and rebuilt for each page, on an overlay that
 * stays. The overlay keeps no page number: the step comes in with each call, and a press on the
 * card's button only runs the callback given at construction.
 */
#include "ui/screens/tutorial_overlay.h"

#include <algorithm>

#include "ui/button.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screen_kit.h"
#include "ui/screens/run_texts.h"
#include "ui/screens/screen_parts.h"

namespace glimdrop {

TutorialOverlay::TutorialOverlay(const ScreenKit& kit, QGraphicsItem* screen, std::function<void()> advance)
    : RunOverlay(screen, Palette::rgba(0.02, 0.04, 0.12, 0.94), LAYER), kit_(kit), advance_(std::move(advance)) {}

void TutorialOverlay::show_page(int64_t step) {
    // The call may come from a click on the old card's own button, so deletion waits for the event
    // loop; hiding it at once keeps it from showing with the new card meanwhile.
    if (card) {
        card->hide();
        card->deleteLater();
    }
    // Steps outside the range land on the nearest page: -1 shows page 0 and 7 shows page 2.
    const int64_t page_index = std::clamp<int64_t>(step, 0, 2);
    const RunTexts::TutorialPage& page = RunTexts::TUTORIAL_PAGES[size_t(page_index)];
    StyleBox look = kit_._style(page.color, 32);
    look.with_border(3, Palette::GOLD);
    card = new Panel(look, BoxLayout::Direction::VERTICAL, this);
    card->set_extra_margins({2, 24, 2, 24});
    card->set_spacing(24);
    card->set_align(BoxLayout::Align::CENTER);
    ScreenParts::title(card, RunTexts::tutorial_counter(page_index), QColor(0xd9, 0xe8, 0xfa), 24, false);
    ScreenParts::title(card, QString::fromUtf8(page.icon), Palette::GOLD, 96, false);
    ScreenParts::title(card, QString::fromUtf8(page.title), Palette::CREAM, 38);
    ScreenParts::text(card, QString::fromUtf8(page.text), QColor(0xf2, 0xf7, 0xff), 22);
    next_button = button(kit_, card, RunTexts::tutorial_button(page_index), QColor(0xc0, 0x6b, 0x1f), 20, 86, advance_);
    card->set_geometry(centred({604, 610}));
}

}  // namespace glimdrop
