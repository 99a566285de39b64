#pragma once

#include "engine/core/Template.h"

namespace game {

struct ObjectiveLook;

// A map objective as a template named after its look: a tinted disc with a turning dashed rim,
// the progress ring, its kind's icon (a repair cross or a coin) and the percentage under it.
engine::Template ObjectiveTemplate(const ObjectiveLook& look);

} // namespace game
