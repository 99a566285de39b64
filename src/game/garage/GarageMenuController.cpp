/*
 * Drives the garage scene, from loading the stored currencies to handing a chosen level to the
 * loading screen. Start builds the stat preview first, then loads money and gems through the same
 * setters used for later changes. Those setters update the field, the store and the text before
 * raising their event, so a listener that reads Money() or Gems() already gets the new amount.
 */
#include "game/garage/GarageMenuController.h"

#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/NimboGameStateManager.h"
#include "game/core/NimboLoadingScreen.h"
#include "game/garage/SkillTreeStatDataManager.h"
#include "game/garage/VehicleSelector.h"
#include "game/services/NimboEventManager.h"
#include "game/stats/StatItem.h"

#include <string>

namespace game {

namespace {

constexpr const char* kFirstVehicleBoughtKey = "VehicleBought1";

// Stores and shows a currency; false when it did not change.
bool ChangeCurrency(int& current, int value, const char* key, engine::Text* display) {
    // A stored 0 matches the field's initial 0 in Start, so it writes nothing, leaves the text
    // alone and raises no event.
    if (value == current) return false;
    current = value;
    engine::PreferenceStore::Instance()->SetInt(key, value);
    if (display) display->text = std::to_string(value);
    return true;
}

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

} // namespace

void GarageMenuController::Awake() {
    // A duplicate leaves here, before it can listen to the menu.
    if (!Claim(this, Duplicate::RemoveObject)) return;
    if (bottomMenu) bottomMenu->OnMenuChanged.Add(this, &GarageMenuController::BottomMenu_OnMenuChanged);
}

void GarageMenuController::OnDestroy() {
    Release(this);
}

void GarageMenuController::Start() {
    ResetStatController();
    if (NimboGameStateManager* states = NimboGameStateManager::Instance())
        states->SetState(GameState::Gameplay);
    engine::PreferenceStore& store = *engine::PreferenceStore::Instance();
    store.SetInt(kFirstVehicleBoughtKey, 1);
    SetMoney(store.GetInt(MoneyKey, 0));
    SetGems(store.GetInt(GemsKey, 0));
    if (auto* events = Nimbo::NimboEventManager::Instance()) events->TrackSceneVisit();
}

void GarageMenuController::SetMoney(int value) {
    if (ChangeCurrency(money, value, MoneyKey, moneyDisplay.Get())) OnMoneyChanged.Invoke(value);
}

void GarageMenuController::SetGems(int value) {
    if (ChangeCurrency(gems, value, GemsKey, gemsDisplay.Get())) OnGemsChanged.Invoke(value);
}

void GarageMenuController::ResetStatController() {
    // The previous controller is destroyed here, so a reference taken from StatController() must
    // not be kept across this call.
    statController = std::make_unique<game::StatController>();
    if (defaultPlayerStats) statController->AddStatData(*defaultPlayerStats);
    if (SkillTreeStatDataManager* skills = SkillTreeStatDataManager::Instance())
        statController->AddStatData(skills->SkillTreeStatData());
}

void GarageMenuController::BottomMenu_OnMenuChanged(NimboBottomMenu::Menu menu) {
    using Menu = NimboBottomMenu::Menu;
    Show(garageCanvas, menu == Menu::Garage);
    Show(skillTreeCanvas, menu == Menu::Skill);
    Show(mapScene, menu == Menu::Map);
    Show(shopCanvas, menu == Menu::Shop);
    // The camera stays on behind the garage, skill and shop tabs; the map turns it off.
    Show(garageCamera, menu != Menu::Map);
}

void GarageMenuController::LoadLevel(int level, int stage) {
    LevelDataHolder* levelData = LevelDataHolder::Instance();
    // The member hides the class of the same name in this scope, hence the game:: prefix. With no
    // selector set, the stored selection is used.
    const int vehicle = VehicleSelector ? VehicleSelector->SelectedVehicleId()
                                        : game::VehicleSelector::StoredSelectedVehicleId();
    // Must come before LoadScene, so the choice is in the holder when the level scene loads.
    if (levelData) levelData->SetLevelData(level, stage, vehicle);
    if (auto* events = Nimbo::NimboEventManager::Instance()) {
        // Reports the id the holder gives back after SetLevelData, or the local one when there is
        // no holder.
        const int chosen = levelData ? levelData->VehicleId() : vehicle;
        events->TrackInGameEvent("LevelSelected", "VehicleId", std::to_string(chosen));
    }
    if (NimboLoadingScreen* loading = NimboLoadingScreen::Instance()) loading->LoadScene(LevelSceneName);
}

} // namespace game
