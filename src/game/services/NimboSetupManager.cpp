/*
 * Holds the garage's services back until the privacy policy is accepted. Start either runs
 * FirstTimeCheck at once, when consent was given before, or leaves it waiting on the policy's
 * event; OnDestroy withdraws that subscription. FirstTimeCheck then switches the services on and
 * uses a stored flag to choose between music and the first level.
 */
#include "game/services/NimboSetupManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/garage/GarageMenuController.h"
#include "game/garage/VehicleUnlocker.h"
#include "game/services/NimboEventManager.h"
#include "game/services/NimboPrivacyPolicy.h"
#include "platform/screen/DeviceScreen.h"

namespace Nimbo {

void NimboSetupManager::Awake() {
    if (auto* screen = platform::DeviceScreen::Instance()) screen->KeepAwake();
}

void NimboSetupManager::Start() {
    game::VehicleUnlocker::UnlockVehicle(1);
    NimboPrivacyPolicy* policy = NimboPrivacyPolicy::Instance();
    if (!policy) {
        engine::Log::Error("NimboSetupManager: no privacy policy in the scene, the services stay off");
        return;
    }
    if (policy->Accepted())
        FirstTimeCheck();
    else
        policy->PolicyAcceptedEvent.Add(this, &NimboSetupManager::FirstTimeCheck);
}

void NimboSetupManager::OnDestroy() {
    if (NimboPrivacyPolicy* policy = NimboPrivacyPolicy::Instance())
        policy->PolicyAcceptedEvent.Remove(this, &NimboSetupManager::FirstTimeCheck);
}

void NimboSetupManager::FirstTimeCheck() {
    // The services are activated before the event manager is looked up and the consent event is
    // logged below.
    for (const auto& services : {ThirdParty, Tracking})
        if (services) services->SetActive(true);
    engine::PreferenceStore& store = *engine::PreferenceStore::Instance();
    // A missing key reads as 1 and means the first time; the 0 stored below sends later starts
    // into the music branch.
    if (store.GetInt(FirstTimeKey, 1) != 1) {
        if (Music) Music->SetActive(true);
        return;
    }
    store.SetInt(FirstTimeKey, 0);
    if (auto* events = NimboEventManager::Instance()) events->LogEvent(PrivacyAcceptedEvent);
    if (auto* garage = game::GarageMenuController::Instance()) garage->LoadLevel(0, 1);
}

} // namespace Nimbo
