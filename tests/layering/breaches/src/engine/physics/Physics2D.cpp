#include "engine/physics/internal/PhysicsConvert.h"

#include <box2d/box2d.h>
