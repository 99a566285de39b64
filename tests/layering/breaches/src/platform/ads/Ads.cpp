#include "../../game/core/Player.h"

#include <SDL2/SDL_mixer.h>
