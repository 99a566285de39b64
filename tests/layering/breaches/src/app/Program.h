#pragma once

#include "game/core/Player.h"
