/*
 * Fills the base container with the app icon above the game's name, both static and centred.
 */
#include "ui/screens/splash_screen.h"

#include "ui/box_layout.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/picture.h"
#include "ui/screen_kit.h"

namespace glimdrop {

void SplashScreen::build() {
    BoxLayout* column = kit()._base_container();
    column->set_align(BoxLayout::Align::CENTER);
    auto* logo = column->add(new Picture(kit().asset(ScreenKit::APP_ICON), Picture::Mode::FIT));
    logo->set_min_height(160);
    // A copy of the shared heading style, so the larger size and the centring stay with this
    // label.
    TextStyle title = ScreenKit::heading_style(Palette::GOLD);
    title.size = 54;
    title.align = Qt::AlignCenter;
    column->add(new Label("GLIMDROP", title));
}

}  // namespace glimdrop
