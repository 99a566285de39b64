#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// The game's mixer: groups that sources send to (each under an optional parent group), and
// exposed parameters in decibels, one of which may set a group's volume. State only; a sound
// back-end reads GroupGain.
class AudioMixer {
public:
    // Mixers treat this as silence.
    static constexpr float kSilentDecibels = -80.0f;
    static float DecibelsToGain(float decibels);

    void ExposeParameter(const std::string& name, float defaultDecibels = 0.0f);
    // False, with nothing changed, for a parameter that is not exposed.
    bool SetFloat(const std::string& name, float decibels);
    bool GetFloat(const std::string& name, float& decibels) const;
    // Back to the default.
    bool ClearFloat(const std::string& name);

    // The parent must already exist (empty: a top group) and the volume parameter, when named, be
    // exposed; false, with nothing added, otherwise or when the group exists already.
    bool AddGroup(const std::string& name, const std::string& parent = "",
                  const std::string& volumeParameter = "");
    bool HasGroup(const std::string& name) const { return groups_.count(name) != 0; }
    // Linear gain of the group and its parents; 1 for an unknown group (the source plays as is).
    float GroupGain(const std::string& group) const;

private:
    struct Parameter {
        float value;
        float defaultValue;
    };
    struct Group {
        std::string parent;
        std::string volumeParameter;
    };

    std::map<std::string, Parameter> parameters_;
    std::map<std::string, Group> groups_;
};

} // namespace engine
