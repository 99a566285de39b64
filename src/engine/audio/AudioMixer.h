#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// The game's mixer: groups that sources send to (each under an optional parent group), and
// exposed parameters in decibels, one of which may set a group's volume. A group can be ducked
// while another one sounds (the music under a warning). State only; the audio system reads
// GroupGain.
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
    // Linear gain of the group and its parents, ducking included; 1 for an unknown group (the
    // source plays as is).
    float GroupGain(const std::string& group) const;
    // The group itself or one of its parents.
    bool IsInGroup(const std::string& group, const std::string& ancestor) const;

    // Where sources that name no group play; empty: as they are.
    const std::string& defaultGroup() const { return defaultGroup_; }
    void SetDefaultGroup(std::string group) { defaultGroup_ = std::move(group); }

    // While `byGroup` sounds, `group` is lowered by `decibels` (negative), gliding down over
    // `attack` seconds and back over `release`. False for a group that does not exist.
    bool AddDucking(const std::string& group, const std::string& byGroup, float decibels, float attack = 0.1f,
                    float release = 0.8f);
    // Moves every ducking on by `seconds`; `sounding` tells whether a group has a voice.
    template <class Sounding> void UpdateDucking(float seconds, Sounding&& sounding) {
        for (Ducking& d : duckings_)
            StepDucking(d, seconds, sounding(d.byGroup));
    }

private:
    struct Parameter {
        float value;
        float defaultValue;
    };
    struct Group {
        std::string parent;
        std::string volumeParameter;
    };

    struct Ducking {
        std::string group;
        std::string byGroup;
        float decibels;
        float attack;
        float release;
        float depth = 0.0f; // 0 none … 1 the full decibels
    };
    static void StepDucking(Ducking& d, float seconds, bool sounding);

    std::map<std::string, Parameter> parameters_;
    std::map<std::string, Group> groups_;
    std::vector<Ducking> duckings_;
    std::string defaultGroup_;
};

} // namespace engine
