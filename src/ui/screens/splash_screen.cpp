#include "ui/screens/splash_screen.h"

#include "ui/box_layout.h"
#include "ui/palette.h"
#include "ui/screen_kit.h"
#include "ui/screens/screen_parts.h"

namespace glimdrop {

void SplashScreen::build() {
    BoxLayout* column = kit()._base_container();
    column->set_align(BoxLayout::Align::CENTER);
    column->set_spacing(18);
    ScreenParts::title(column, QStringLiteral("▼"), Palette::GOLD, 96, false);
    ScreenParts::title(column, QStringLiteral("GLIMDROP"), Palette::MAIN_TEXT, 64);
    ScreenParts::title(column, QStringLiteral("Loading words…"), Palette::MUTED_TEXT, 26, false);
}

}  // namespace glimdrop
