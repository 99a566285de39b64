#pragma once

#include "engine/audio/AudioClip.h"

#include <vector>

namespace engine {
class SoundBank;
}

namespace game {

class JsonReader;

// The sound a content field names, with its length from the sound itself; a name the sound set
// does not hold is refused and gives an empty clip.
engine::AudioClip ReadSoundName(const JsonReader& field, const engine::SoundBank& sounds);
// A list of sound names, any of which may be picked.
std::vector<engine::AudioClip> ReadSoundNames(const JsonReader& list, const engine::SoundBank& sounds);

} // namespace game
