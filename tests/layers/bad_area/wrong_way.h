// A header that reaches up into the game controller: the include check must refuse it.
#pragma once

#include "base/tile_data.h"
#include "game/game_manager.h"
