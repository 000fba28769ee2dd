/*
 * Gives screens the game, kit and root item through their router, which must outlive them: only a
 * reference is kept.
 */
#include "ui/screens/screen.h"

#include "ui/screens/screen_router.h"

namespace glimdrop {

Screen::Screen(ScreenRouter& router) : router_(router) {}

Screen::~Screen() = default;

GameManager& Screen::game() const { return router_.game(); }

const ScreenKit& Screen::kit() const { return router_.kit(); }

UiItem* Screen::root() const { return router_.root(); }

}  // namespace glimdrop
