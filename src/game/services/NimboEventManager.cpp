/*
 * Turns game moments into analytics: a design event, one string with colon-separated parts, and an
 * app event, a name with a parameter list. The public methods build both and pass them to the
 * helpers in the unnamed namespace, which drop a send without a message when its service object is
 * absent. In-game events read their level numbers from the level holder at the moment of the call,
 * while scene visits use a counter in the preference store.
 */
#include "game/services/NimboEventManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/LevelDataHolder.h"
#include "game/services/NimboAppAnalytics.h"
#include "game/services/NimboSingleton.h"
#include "platform/analytics/AppAnalyticsService.h"
#include "platform/analytics/GameAnalyticsService.h"

namespace Nimbo {

namespace {
using platform::AppParameter;

constexpr const char* sceneVisitKeyPrefix = "SceneVisitAttempt_";

void SendDesignEvent(const std::string& event) {
    if (auto* service = platform::GameAnalyticsService::Instance()) service->DesignEvent(event);
}

void SendDesignEvent(const std::string& event, float value) {
    if (auto* service = platform::GameAnalyticsService::Instance()) service->DesignEvent(event, value);
}

// To the app service through its starter, which holds events back until the service is ready;
// without a starter (the tracking services are off) there is no app event.
void SendAppEvent(game::NimboAppAnalytics::Delivery delivery) {
    if (auto* starter = game::NimboAppAnalytics::Instance()) starter->Deliver(std::move(delivery));
}

void SendAppEvent(const std::string& name, const std::vector<AppParameter>& parameters) {
    // Name and parameters are captured by value because the starter may run the delivery after
    // this call has returned, when the caller's strings can be gone.
    SendAppEvent([name, parameters](platform::AppAnalyticsService& app) { app.LogEvent(name, parameters); });
}

// detail follows the event name in the design event; extra follows the level parameters.
void TrackInGame(const std::string& eventName, const std::string& detail,
                 const std::vector<AppParameter>& extra) {
    const game::LevelDataHolder* level = game::LevelDataHolder::Instance();
    // Without a level holder neither service gets the event; the log line is the only trace of it.
    if (!level) {
        engine::Log::Error("NimboEventManager: No level data for in-game event " + eventName);
        return;
    }
    std::string levelText = std::to_string(level->LevelIndex());
    std::string stageText = std::to_string(level->StageIndex());
    std::string attemptText = std::to_string(level->LevelAttempt());
    // Level 3, stage 1, attempt 2, event "Win" and detail ":Coins_50" give
    // "Level_3_Stage1:Attempt_2:Win:Coins_50". The detail has to bring its own leading colon.
    SendDesignEvent("Level_" + levelText + "_Stage" + stageText + ":Attempt_" + attemptText + ":" +
                    eventName + detail);

    std::vector<AppParameter> parameters{
        {"Level", levelText}, {"Stage", stageText}, {"Attempt", attemptText}};
    parameters.insert(parameters.end(), extra.begin(), extra.end());
    SendAppEvent(eventName, parameters);
}
} // namespace

void NimboEventManager::Awake() {
    game::ClaimServiceInstance(this);
}

void NimboEventManager::OnDestroy() {
    Release(this);
}

void NimboEventManager::TrackInGameEvent(const std::string& eventName) {
    TrackInGame(eventName, "", {});
}

void NimboEventManager::TrackInGameEvent(const std::string& eventName, const std::string& parameterName,
                                         const std::string& parameterData) {
    // The pair is sent in two shapes: joined into one extra part of the design event, and as a
    // separate named parameter of the app event.
    TrackInGame(eventName, ":" + parameterName + "_" + parameterData, {{parameterName, parameterData}});
}

void NimboEventManager::TrackSceneVisit() {
    const std::string& scene = world().Scenes().ActiveScene().name();
    // The key contains the scene name, so each scene has its own counter and a renamed scene
    // starts a new one.
    const int visits = engine::PreferenceStore::Instance()->AddInt(sceneVisitKeyPrefix + scene, 1);

    SendDesignEvent("SceneVisit_" + scene, static_cast<float>(visits));
    SendAppEvent("SceneVisit", {{"SceneName", scene}, {"SceneVisit", std::to_string(visits)}});
}

void NimboEventManager::LogEvent(const std::string& eventName) {
    SendDesignEvent(eventName);
    SendAppEvent([eventName](platform::AppAnalyticsService& app) { app.LogEvent(eventName); });
}

void NimboEventManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                                 const std::string& parameterData) {
    // The design event carries the value but not the parameter name: "State" with "Opened" adds
    // just ":Opened".
    SendDesignEvent(eventName + ":" + parameterData);
    SendAppEvent([eventName, parameterName, parameterData](platform::AppAnalyticsService& app) {
        app.LogEvent(eventName, parameterName, parameterData);
    });
}

void NimboEventManager::LogEvent(const std::string& eventName, const ParameterMap& parameters) {
    // ParameterMap is a vector of pairs, so the order and any repeated names pass through
    // unchanged.
    std::vector<AppParameter> list;
    for (const auto& [name, value] : parameters)
        list.push_back({name, value});
    SendAppEvent(eventName, list);
}

} // namespace Nimbo
