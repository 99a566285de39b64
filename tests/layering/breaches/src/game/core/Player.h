#pragma once

#include "app/Program.h"
#include "engine/physics/internal/PhysicsConvert.h"

#include <SDL.h>
#include <box2d/box2d.h>
#include <vector>
