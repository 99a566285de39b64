/*
 * Keeps the mixer's state by name and works out how loud a group is. GroupGain climbs from a group
 * through its parents, multiplying their volumes, and then applies the duckings, whose depth
 * StepDucking moves between 0 and 1. Order matters when setting up: parameters before the groups
 * that use them, parents before children, groups before duckings.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// 0 dB gives 1 and -20 dB gives 0.1; at -80 and below the result is exactly 0.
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
    // Since a parent must already exist and no name can be added twice, parent chains cannot form
    // a loop. GroupGain and IsInGroup need that to end; they stop at the empty parent, which is
    // never a group.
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
    // Depth scales the decibels, not the gain: -12 dB at depth 0.5 is -6 dB, about half as loud.
    // Ducking a group also lowers the groups below it.
    for (const Ducking& d : duckings_)
        if (d.depth > 0.0f && IsInGroup(group, d.group)) gain *= DecibelsToGain(d.decibels * d.depth);
    return gain;
}

bool AudioMixer::IsInGroup(const std::string& group, const std::string& ancestor) const {
    for (auto it = groups_.find(group); it != groups_.end(); it = groups_.find(it->second.parent))
        if (it->first == ancestor) return true;
    return false;
}

bool AudioMixer::AddDucking(const std::string& group, const std::string& byGroup, float decibels,
                            float attack, float release) {
    if (!HasGroup(group) || !HasGroup(byGroup)) return false;
    duckings_.push_back(
        {group, byGroup, std::min(decibels, 0.0f), std::max(attack, 0.0f), std::max(release, 0.0f)});
    return true;
}

void AudioMixer::StepDucking(Ducking& d, float seconds, bool sounding) {
    const float glide = sounding ? d.attack : d.release;
    // The share of the full glide covered in this step: 0.02 s of a 0.1 s attack adds 0.2. A glide
    // of 0 jumps all the way.
    const float step = glide > 0.0f ? seconds / glide : 1.0f;
    d.depth = sounding ? std::min(1.0f, d.depth + step) : std::max(0.0f, d.depth - step);
}

} // namespace engine
