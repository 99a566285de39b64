#pragma once

#include "engine/math/AnimationCurve.h"

namespace game {

class JsonReader;

// {"smooth": bool, "keys": [[time, value], ...]}: keys in time order, values not negative.
engine::AnimationCurve ReadCurve(const JsonReader& field);

} // namespace game
