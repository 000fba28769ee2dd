#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <functional>

#include "ui/style_box.h"
#include "ui/text_layout.h"

class QGraphicsItem;

namespace glimdrop {

class Backdrop;
class BoxLayout;
class Button;
class Label;
class Panel;
class ToggleSwitch;
class UiItem;

// The building blocks every screen is made of, and the four screen containers. Everything
// a container lays down goes directly under the screen root, which covers the whole canvas.
class ScreenKit {
public:
    static constexpr double CANVAS_WIDTH = 720.0;
    static constexpr double CANVAS_HEIGHT = 1500.0;

    static constexpr const char* GAME_BACKDROP = "textures/glimdrop_game_backdrop.png";
    static constexpr const char* HOME_BACKDROP = "textures/glimdrop_home_backdrop.png";
    static constexpr const char* DAILY_BACKDROP = "textures/glimdrop_daily_backdrop.png";
    static constexpr const char* ACHIEVEMENTS_BACKDROP = "textures/glimdrop_achievements_backdrop.png";
    static constexpr const char* APP_ICON = "textures/glimdrop_app_icon.png";

    // The daily sky is drawn this much larger than it takes to cover the screen, held at its
    // horizon, so that its moon stands above the top edge: every daily screen has text at the
    // height where the moon would otherwise be, and the history's text scrolls across it.
    static constexpr double DAILY_SKY_ZOOM = 1.2;
    // Where the daily picture's moon and the ring of stars around it lie, in fractions of the
    // picture's width and height.
    static constexpr QRectF DAILY_MOON{0.71, 0.045, 0.215, 0.105};

    // `root` is the screen's area; `asset_path` turns an asset's relative path into a file path
    // (empty when it is missing).
    ScreenKit(UiItem* root, std::function<QString(const QString&)> asset_path);

    UiItem* root() const { return root_; }
    QString asset(const QString& relative) const;

    StyleBox _style(const QColor& color, double radius = 16.0) const;
    Button* _make_button(const QString& caption) const;
    Button* _make_home_action(const QString& icon, const QString& heading, const QString& detail,
                              const QColor& color) const;
    Panel* _help_card(BoxLayout* parent, const QString& icon, const QString& heading, const QString& detail,
                      const QColor& color) const;
    Panel* _achievement_card(BoxLayout* parent, const QString& icon, const QString& title_text, const QString& detail,
                             int64_t progress, int64_t target) const;
    ToggleSwitch* _setting_row(BoxLayout* parent, const QString& title_text, const QString& detail, bool enabled,
                               const QColor& color) const;
    Panel* _result_stat(BoxLayout* parent, const QString& icon, const QString& value, const QString& caption) const;

    BoxLayout* _base_container() const;
    BoxLayout* _home_container() const;
    BoxLayout* _daily_container() const;
    BoxLayout* _achievements_container() const;
    // The daily backdrop under `wash`, its moon out of the way of every text.
    Backdrop* daily_backdrop(const QColor& wash) const;

    // Discards everything on screen. The items go at once from the screen and are deleted when
    // control returns to the event loop, so a button may clear the screen from its own click.
    void _clear_screen() const;

    // Text styles of the kit's cards.
    static TextStyle heading_style(const QColor& color = QColor(0xf7, 0xfb, 0xff));
    static TextStyle detail_style(const QColor& color = QColor(0xd0, 0xe3, 0xfb));
    static TextStyle icon_style(double size = 38.0);

private:
    BoxLayout* scrolling_container(const QString& image, const QColor& fill, const QColor& wash, bool sparkles) const;
    Panel* badge(const QString& icon, double diameter, const QColor& color, double icon_size) const;
    // A heading over its wrapped detail line.
    BoxLayout* text_column(const QString& heading, const QString& detail, const TextStyle& heading_style) const;
    // The row of a help, achievement or setting card: its look, its least height, the cards' margins.
    Panel* card_row(const StyleBox& look, double min_height) const;

    UiItem* root_;
    std::function<QString(const QString&)> asset_path_;
};

}  // namespace glimdrop
