#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"

namespace game {

// The push wave made on the car when play resumes: a ring of sparks the size of its reach, a
// whoosh, and the push on every zombie inside.
engine::Template RejoinBattleEffectTemplate(const engine::AudioClip& whoosh);

} // namespace game
