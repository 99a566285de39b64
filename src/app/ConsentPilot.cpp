/*
 * Presses the accept button when the consent popup is showing, and tells the caller whether this
 * was the profile's first consent.
 */
#include "app/ConsentPilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UI.h"
#include "game/services/NimboSetupManager.h"

namespace app {

ConsentPilot::Answer ConsentPilot::AcceptWhenAsked() {
    const engine::GameObject* popup = engine::UI::Find(PopupPath);
    if (!popup || !popup->activeInHierarchy()) return Answer::NotAsked;
    // The very first consent goes straight into level 0.
    const bool firstTime =
        engine::PreferenceStore::Instance()->GetInt(Nimbo::NimboSetupManager::FirstTimeKey, 1) == 1;
    // The first-time key is read before this press, because accepting may change it. A refused
    // press is logged and reported as NotAsked, so a caller that asks again can retry.
    const std::string refused = engine::UI::Press(AcceptPath);
    if (!refused.empty()) {
        engine::Log::Warning("ConsentPilot: cannot accept: " + refused);
        return Answer::NotAsked;
    }
    return firstTime ? Answer::AcceptedIntoTheFirstLevel : Answer::Accepted;
}

} // namespace app
