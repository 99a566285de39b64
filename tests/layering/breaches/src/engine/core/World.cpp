#include "game/core/Player.h"

#include <sqlite3.h>
