/*
 * Turns sound names in content into clips from the sound bank. The list form runs the single form
 * on its items and leaves out empty clips, so its result can be shorter than the list.
 */
#include "game/content/SoundNames.h"

#include "engine/audio/SoundBank.h"
#include "game/content/JsonReader.h"

namespace game {

engine::AudioClip ReadSoundName(const JsonReader& field, const engine::SoundBank& sounds) {
    const std::string name = field.Id();
    engine::AudioClip clip = sounds.Clip(name);
    // An empty name adds no failure here, though its clip may be empty too.
    if (!name.empty() && clip.empty()) field.Fail("names no sound");
    return clip;
}

std::vector<engine::AudioClip> ReadSoundNames(const JsonReader& list, const engine::SoundBank& sounds) {
    std::vector<engine::AudioClip> clips;
    for (const JsonReader& item : list.Items())
        if (engine::AudioClip clip = ReadSoundName(item, sounds); !clip.empty())
            clips.push_back(std::move(clip));
    return clips;
}

} // namespace game
