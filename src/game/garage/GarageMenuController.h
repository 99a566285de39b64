#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/garage/NimboBottomMenu.h"
#include "game/stats/StatController.h"

#include <memory>

namespace engine {
class Text;
}

namespace game {

class StatItem;
class VehicleSelector;

// The garage's hub: keeps and shows the two currencies, switches the screens of the bottom tabs,
// previews the stats of the car on the stand and starts levels.
class GarageMenuController : public engine::Component, public engine::Singleton<GarageMenuController> {
public:
    static constexpr const char* MoneyKey = "TotalMoney";
    static constexpr const char* GemsKey = "TotalGems";
    static constexpr const char* LevelSceneName = "InGame";

    engine::Event<int> OnMoneyChanged;
    engine::Event<int> OnGemsChanged;

    // Authored
    engine::Ref<engine::Text> moneyDisplay;
    engine::Ref<engine::Text> gemsDisplay;
    engine::Ref<NimboBottomMenu> bottomMenu;
    engine::Ref<engine::GameObject> mapScene;
    engine::Ref<engine::GameObject> shopCanvas;
    engine::Ref<engine::GameObject> skillTreeCanvas;
    engine::Ref<engine::GameObject> garageCanvas;
    engine::Ref<engine::GameObject> garageCamera;
    engine::Ref<game::VehicleSelector> VehicleSelector;
    const StatItem* defaultPlayerStats = nullptr;

    int Money() const { return money; }
    void SetMoney(int value);
    int Gems() const { return gems; }
    void SetGems(int value);
    game::StatController& StatController() { return *statController; }

    // A fresh preview: the base stats and the skill tree's bonus (the stand adds its car's).
    void ResetStatController();
    // Starts the level with the car last shown unlocked on the stand.
    void LoadLevel(int level, int stage);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BottomMenu_OnMenuChanged(NimboBottomMenu::Menu menu);

    int money = 0;
    int gems = 0;
    std::unique_ptr<game::StatController> statController = std::make_unique<game::StatController>();
};

} // namespace game
