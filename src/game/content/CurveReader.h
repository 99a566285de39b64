#pragma once

#include "engine/math/AnimationCurve.h"

namespace game {

class JsonReader;

// {"smooth": bool, "keys": [[time, value], ...]}: keys in time order over a share of something
// (times from 0 to 1), values from 0 to highestValue.
engine::AnimationCurve ReadCurve(const JsonReader& field, float highestValue);

} // namespace game
