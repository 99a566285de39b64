#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

float AudioMixer::DecibelsToGain(float decibels) {
    return decibels <= kSilentDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

void AudioMixer::ExposeParameter(const std::string& name, float defaultDecibels) {
    parameters_[name] = {defaultDecibels, defaultDecibels};
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.value = decibels;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    decibels = it->second.value;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.value = it->second.defaultValue;
    return true;
}

bool AudioMixer::AddGroup(const std::string& name, const std::string& parent,
                          const std::string& volumeParameter) {
    if (name.empty() || HasGroup(name) || (!parent.empty() && !HasGroup(parent))) return false;
    if (!volumeParameter.empty() && !parameters_.count(volumeParameter)) return false;
    groups_[name] = {parent, volumeParameter};
    return true;
}

float AudioMixer::GroupGain(const std::string& group) const {
    float gain = 1.0f;
    for (auto it = groups_.find(group); it != groups_.end(); it = groups_.find(it->second.parent)) {
        float decibels = 0.0f;
        if (GetFloat(it->second.volumeParameter, decibels)) gain *= DecibelsToGain(decibels);
    }
    return gain;
}

} // namespace engine
