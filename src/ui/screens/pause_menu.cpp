/*
 * Builds the pause overlay from a table of captions and actions, making a button only for the
 * actions the caller filled in. The menu decides nothing about the run itself: a press just calls
 * the caller's function.
 */
#include "ui/screens/pause_menu.h"

#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/palette.h"
#include "ui/screen_kit.h"
#include "ui/screens/screen_parts.h"

namespace glimdrop {

PauseMenu::PauseMenu(const ScreenKit& kit, QGraphicsItem* screen, const Actions& actions)
    : RunOverlay(screen, Palette::rgba(0.02, 0.05, 0.1, 0.88), 0) {
    setObjectName(QStringLiteral("PauseOverlay"));
    auto* column = new BoxLayout(BoxLayout::Direction::VERTICAL, this);
    column->set_spacing(18);
    column->set_align(BoxLayout::Align::CENTER);
    ScreenParts::title(column, QStringLiteral("PAUSED"), Palette::GOLD, 48);
    // The order here is the order on screen and in `buttons`.
    const std::pair<const char*, std::function<void()>> choices[] = {
        {"RESUME", actions.resume},
        {"RESTART", actions.restart},
        {"QUIT TO HOME", actions.quit_to_home},
        {"EXIT GAME", actions.exit_game},
        {"LEAVE REPLAY", actions.leave_replay},
    };
    for (const auto& [caption, action] : choices) {
        // Calling an empty std::function throws, so a choice without one gets no button.
        if (!action) continue;
        Button* b = column->add(kit._make_button(QString::fromUtf8(caption)));
        b->set_min_height(76);
        // The connection keeps its own copy of the action, so `choices` and the caller's Actions
        // may go once the constructor returns.
        QObject::connect(b, &Button::clicked, b, action);
        buttons.push_back(b);
    }
    column->set_geometry(centred({368, 460}));
}

}  // namespace glimdrop
