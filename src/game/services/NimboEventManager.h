#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

#include <string>
#include <utility>
#include <vector>

namespace Nimbo {

// The one way the game reports analytics: builds the event strings and parameter lists and sends
// them to both services. Design events go out at once; app events once the app service is ready
// (they wait for its dependency check). Lives for the whole app; a later duplicate removes itself.
class NimboEventManager : public engine::Component, public engine::Singleton<NimboEventManager> {
public:
    // Parameter name to value, in the order given.
    using ParameterMap = std::vector<std::pair<std::string, std::string>>;

    // In-game events carry the level, stage and attempt of the level being played.
    void TrackInGameEvent(const std::string& eventName);
    void TrackInGameEvent(const std::string& eventName, const std::string& parameterName,
                          const std::string& parameterData);
    // Counts a visit of the active scene in the save and reports the count.
    void TrackSceneVisit();
    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& parameterName,
                  const std::string& parameterData);
    // App event only.
    void LogEvent(const std::string& eventName, const ParameterMap& parameters);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Nimbo
