// The REPLAY bar over the game screen while a run plays back from its log: the banner, pause,
// the three speeds and leave. The board's presses and the run's buttons reach no run then.
#include "session/game_manager.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/screen_router.h"

namespace glimdrop {

namespace {

constexpr int SPEEDS[3] = {1, 2, 4};

}  // namespace

void GameScreen::build_replay_bar(BoxLayout* column) {
    ReplayControls* replay = game().replay;
    auto* bar = new BoxLayout(BoxLayout::Direction::HORIZONTAL);
    bar->set_spacing(8);
    bar->set_min_height(54);
    TextStyle banner_style;
    banner_style.size = 26;
    banner_style.bold = true;
    banner_style.color = Palette::GOLD;
    banner_style.align = Qt::AlignLeft | Qt::AlignVCenter;
    replay_banner = bar->add(new Label(QStringLiteral("● REPLAY"), banner_style));
    replay_banner->expand_h = true;
    // The buttons keep their room; the banner's type shrinks into what is left ("· PAUSED").
    replay_banner->set_fit_width(true);
    replay_pause_button = bar->add(kit()._make_button(QString()));
    replay_pause_button->set_min_size({70, 50});
    connect(replay_pause_button, &Button::clicked, this, [this, replay] {
        replay->toggle_pause();
        show_replay_state();
    });
    for (int i = 0; i < 3; ++i) {
        replay_speed_buttons[i] = bar->add(kit()._make_button(QStringLiteral("%1×").arg(SPEEDS[i])));
        replay_speed_buttons[i]->set_min_size({70, 50});
        connect(replay_speed_buttons[i], &Button::clicked, this, [this, replay, i] {
            replay->set_speed(SPEEDS[i]);
            show_replay_state();
        });
    }
    replay_leave_button = bar->add(kit()._make_button(QStringLiteral("LEAVE")));
    replay_leave_button->set_min_size({110, 50});
    connect(replay_leave_button, &Button::clicked, this, [replay] { replay->leave(); });
    column->add(bar);
    show_replay_state();
}

void GameScreen::show_replay_state() {
    const ReplayControls* replay = game().replay;
    if (replay == nullptr) return;
    if (replay_pause_button) replay_pause_button->set_caption(replay->paused() ? QStringLiteral("▶") : QStringLiteral("Ⅱ"));
    if (replay_banner)
        replay_banner->set_text(replay->paused() ? QStringLiteral("● REPLAY · PAUSED") : QStringLiteral("● REPLAY"));
    // The speed playing is the one that cannot be chosen.
    for (int i = 0; i < 3; ++i) {
        if (replay_speed_buttons[i]) replay_speed_buttons[i]->set_disabled(replay->speed() == SPEEDS[i]);
    }
}

}  // namespace glimdrop
