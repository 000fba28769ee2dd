// A header that reaches up into the game controller: the include check must refuse it.
#pragma once

#include "game/tile_data.h"
#include "game/game_manager.h"
