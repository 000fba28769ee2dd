#include "ui/screens/screen_router.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>

#include "session/game_manager.h"
#include "ui/canvas_view.h"
#include "ui/notice_overlay.h"
#include "ui/render_cache.h"
#include "ui/screens/achievements_screen.h"
#include "ui/screens/daily_briefing_screen.h"
#include "ui/screens/daily_results_screen.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/leaderboard_screen.h"
#include "ui/screens/name_warning_screen.h"
#include "ui/screens/player_profile_screen.h"
#include "ui/screens/records_screen.h"
#include "ui/screens/run_complete_screen.h"
#include "ui/screens/splash_screen.h"
#include "ui/ui_item.h"

namespace glimdrop {

ScreenRouter::ScreenRouter(GameManager& game, QGraphicsScene& scene, std::function<QString(const QString&)> asset_path)
    : game_(game), scene_(scene), root_(new UiItem), kit_(root_, std::move(asset_path)) {
    // Many items move every frame: a plain list beats keeping a spatial index up to date.
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    scene.addItem(root_);
    root_->set_size({ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT});
}

ScreenRouter::~ScreenRouter() {
    attach(nullptr);
    if (game_.view == this) game_.view = nullptr;
    delete save_notice_.data();
    delete current_.data();
}

// ---- the table ----------------------------------------------------------------------------
// A screen the controller opens: its request in game/screen_request.h and one line here.

void ScreenRouter::show_screen(const ScreenRequest& request) {
    std::visit([this](const auto& r) { open(r); }, request);
}

void ScreenRouter::open(const screen_request::Splash&) { show<SplashScreen>(); }
void ScreenRouter::open(const screen_request::Home&) { show<HomeScreen>(); }
void ScreenRouter::open(const screen_request::Game&) { show<GameScreen>(); }
void ScreenRouter::open(const screen_request::RunComplete& r) { show<RunCompleteScreen>(r.duration_seconds); }
void ScreenRouter::open(const screen_request::DailyResults& r) {
    show<DailyResultsScreen>(r.medal, r.storm_reward, r.first_step);
}
void ScreenRouter::open(const screen_request::DailyBriefing& r) {
    show<DailyBriefingScreen>(r.challenge_day, r.archive_mode);
}
void ScreenRouter::open(const screen_request::NameWarning& r) { show<NameWarningScreen>(r.for_daily); }
void ScreenRouter::open(const screen_request::TopTen&) { show<RecordsScreen>(); }
void ScreenRouter::open(const screen_request::Achievements&) { show<AchievementsScreen>(); }
void ScreenRouter::open(const screen_request::PlayerProfile&) { show<PlayerProfileScreen>(); }
void ScreenRouter::open(const screen_request::Leaderboard& r) { show<LeaderboardScreen>(r.board, r.configured); }

// ---- the leaderboard's answers: to the screen on show, which knows whether it asked ---------

void ScreenRouter::leaderboard_loaded(const std::vector<BoardEntry>& entries, const std::string& error) {
    if (auto* s = current<LeaderboardScreen>()) s->_render_daily_leaderboard(entries, error);
}

void ScreenRouter::player_forgotten(bool success, const std::string& error) {
    if (auto* s = current<PlayerProfileScreen>()) s->_on_player_forgotten(success, error);
}

void ScreenRouter::player_name_saved(bool success, const std::string& error) {
    if (auto* s = current<PlayerProfileScreen>()) s->_on_player_name_saved(success, error);
}

// ---- changing screens ---------------------------------------------------------------------

void ScreenRouter::replace(Screen* next) {
    kit_._clear_screen();
    // Deleted once control is back in the event loop: a button of the old screen may be what
    // changed the screen, from its own click.
    if (current_) {
        // The old screen goes after its items: what they held is freed by then.
        connect(current_, &QObject::destroyed, [] { RenderCache::give_back_freed_memory(); });
        current_->deleteLater();
    }
    next->setParent(this);
    current_ = next;
}

void ScreenRouter::quit_game() {
    if (on_quit)
        on_quit();
    else
        QCoreApplication::quit();
}

void ScreenRouter::attach(QGraphicsView* view) {
    if (view_) {
        view_->viewport()->removeEventFilter(this);
        view_->removeEventFilter(this);
        if (auto* canvas = qobject_cast<CanvasView*>(view_.data())) canvas->set_touch_press_filter(nullptr);
    }
    view_ = view;
    if (view_) {
        view_->viewport()->installEventFilter(this);
        view_->installEventFilter(this);
        // Every finger that goes down is a press like the mouse's.
        if (auto* canvas = qobject_cast<CanvasView*>(view_.data()))
            canvas->set_touch_press_filter([this](QPointF canvas_point) { return press(canvas_point); });
    }
}

bool ScreenRouter::press(QPointF canvas_point) {
    // The card is on top of everything: presses go to it, and to nothing beneath.
    if (save_notice_ || !current_) return false;
    return current_->press(canvas_point);
}

bool ScreenRouter::eventFilter(QObject* watched, QEvent* event) {
    // Only presses and keys matter here. Everything else passes untouched, and nothing of the
    // view is called for it: a view being destroyed still sends events while it comes apart.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::KeyPress) {
        return false;
    }
    if (!view_) return false;
    if (save_notice_) {
        // The card is on top of everything: presses go to it (and to nothing beneath), and
        // Enter or Escape dismiss it.
        if (type != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) save_notice_->deleteLater();
        return true;
    }
    if (!current_) return false;
    if (watched == view_->viewport()) {
        // A press: the left button going down. A quick second press comes as a double click and
        // is a press all the same. A touch's fingers come through the canvas's own touch input,
        // so a mouse press made of a touch is none.
        if (type == QEvent::KeyPress) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || CanvasView::from_touch(*mouse)) return false;
        return press(view_->viewportTransform().inverted().map(mouse->position()));
    }
    // Keys reach the view itself; watching it here also sees Tab before focus handling takes it.
    if (watched == view_.data() && type == QEvent::KeyPress) return current_->key(static_cast<QKeyEvent*>(event));
    return false;
}

// ---- the run's events: for the game screen, nothing while another screen is on show -------

GameScreen* ScreenRouter::game_screen() const { return current<GameScreen>(); }

void ScreenRouter::show_run_events(const std::vector<RunEvent>& events) {
    if (GameScreen* s = game_screen()) s->show_run_events(events);
}
void ScreenRouter::score_submitted(bool, bool) {
    // The outcome is already in the controller's `score_submission`.
    if (auto* s = current<RunCompleteScreen>()) s->show_submission();
    if (auto* s = current<DailyResultsScreen>()) s->show_submission();
}

}  // namespace glimdrop

namespace glimdrop {

void ScreenRouter::show_save_notice(const std::string& text, bool problem) {
    // Above every screen and its overlays.
    constexpr int SAVE_NOTICE_LAYER = 1000;
    delete save_notice_.data();
    const QString title = problem ? QString::fromUtf8("⚠  PROGRESS NOT SAVED") : QString("SAVING WORKS AGAIN");
    auto self = std::make_shared<QPointer<NoticeOverlay>>();
    auto dismiss = [self] {
        if (*self) (*self)->deleteLater();
    };
    auto* notice = new NoticeOverlay(kit_, nullptr, SAVE_NOTICE_LAYER, title, QString::fromStdString(text),
                                     {{"OK", dismiss, false}});
    *self = notice;
    scene_.addItem(notice);
    save_notice_ = notice;
}

}  // namespace glimdrop
