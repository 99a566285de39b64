/*
 * Checks the garage menu: currencies read from and written to the save, a buy button that follows
 * the money, tabs that switch screens, and the start of a level. The fixture holds its build scope
 * open until the first Frame, so saved values and object references set before that call are in
 * place when the components wake. After it, the tests act through the controller and compare
 * labels, events and stored keys.
 */
#include "game/garage/GarageMenuController.h"

#include "GarageFixture.h"
#include "engine/ui/Button.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/NimboLoadingScreen.h"
#include "game/garage/BuyButton.h"
#include "game/garage/NimboBottomMenu.h"
#include "game/services/NimboEventManager.h"

#include <vector>

using namespace game;

namespace {

TEST_F(GarageFixture, AFreshInstallLeavesTheCurrencyLabelsAsAuthored) {
    int changes = 0;
    // Added before the first frame, so a change announced while the controller wakes would be
    // counted too.
    garage->OnMoneyChanged.Add([&](int) { ++changes; });
    Frame();
    EXPECT_EQ(garage->Money(), 0);
    EXPECT_EQ(garage->moneyDisplay->text, "money");
    EXPECT_EQ(garage->gemsDisplay->text, "gems");
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(store->HasKey("TotalMoney"));
    // The first car is marked as bought even on an empty save, while no money key is written.
    EXPECT_EQ(store->GetInt("VehicleBought1"), 1);
}

TEST_F(GarageFixture, CurrenciesComeFromTheSaveAndGoBackToIt) {
    store->SetInt("TotalMoney", 1234);
    store->SetInt("TotalGems", 75);
    Frame();
    EXPECT_EQ(garage->moneyDisplay->text, "1234");
    EXPECT_EQ(garage->gemsDisplay->text, "75");
    std::vector<int> gems;
    garage->OnGemsChanged.Add([&](int value) { gems.push_back(value); });
    garage->SetGems(100);
    // The second call repeats the value, and the list of one entry shows that it raises no event.
    garage->SetGems(100);
    EXPECT_EQ(gems, std::vector<int>{100});
    EXPECT_EQ(store->GetInt("TotalGems"), 100);
    // The key is removed so that a write would show: if SetMoney stored the unchanged amount, the
    // key would be back.
    store->DeleteKey("TotalMoney");
    garage->SetMoney(1234); // unchanged: nothing written
    EXPECT_FALSE(store->HasKey("TotalMoney"));
    garage->SetMoney(19999999); // more than a float holds exactly
    EXPECT_EQ(garage->moneyDisplay->text, "19999999");
}

TEST_F(GarageFixture, BuyButtonFollowsTheMoney) {
    auto* buy = Create<BuyButton>("Buy");
    buy->uiButton = engine::DefaultControls::CreateButton("Button", &canvas->transform(), "");
    buy->priceDisplay = engine::DefaultControls::CreateText("Price", &canvas->transform(), "");
    Frame();
    buy->SetPrice(500);
    EXPECT_EQ(buy->priceDisplay->text, "500");
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. Passing the price through
    // one would show 16777216.
    buy->SetPrice(16777217);
    EXPECT_EQ(buy->priceDisplay->text, "16777217");
    buy->SetPrice(500);
    // With a price of 500, having exactly 500 is enough and 499 is not.
    const std::pair<int, bool> cases[] = {{499, false}, {500, true}, {501, true}, {0, false}};
    for (auto [money, clickable] : cases) {
        garage->SetMoney(money);
        EXPECT_EQ(buy->UIButton()->interactable, clickable) << money;
        EXPECT_EQ(buy->priceDisplay->color == buy->enabledColor, clickable) << money;
    }
    buy->SetEnabled(false);
    // 800 covers the price, but the button ignores it until it is enabled again and then has to
    // look up the current money itself.
    garage->SetMoney(800);
    EXPECT_FALSE(buy->UIButton()->interactable); // not listening while disabled
    buy->SetEnabled(true);
    EXPECT_TRUE(buy->UIButton()->interactable);
}

TEST_F(GarageFixture, EachTabShowsItsOwnScreen) {
    using Menu = NimboBottomMenu::Menu;
    engine::GameObject* shop = world.CreateGameObject("Shop");
    engine::GameObject* stand = world.CreateGameObject("Stand");
    engine::GameObject* map = world.CreateGameObject("Map");
    engine::GameObject* skills = world.CreateGameObject("Skills");
    engine::GameObject* camera = world.CreateGameObject("Camera");
    garage->shopCanvas = shop;
    garage->garageCanvas = stand;
    garage->mapScene = map;
    garage->skillTreeCanvas = skills;
    garage->garageCamera = camera;
    auto* bar = Create<NimboBottomMenu>("BottomMenu");
    for (const char* name : {"ShopTab", "GarageTab", "MapTab", "SkillTab"})
        engine::DefaultControls::CreateButton(name, &bar->transform(), name);
    garage->bottomMenu = bar;
    Frame();
    struct Case {
        Menu menu;
        std::vector<bool> visible; // shop, stand, map, skills, camera
    };
    // The camera is on for all the tabs except the map.
    const Case cases[] = {{Menu::Shop, {true, false, false, false, true}},
                          {Menu::Garage, {false, true, false, false, true}},
                          {Menu::Map, {false, false, true, false, false}},
                          {Menu::Skill, {false, false, false, true, true}}};
    for (const Case& c : cases) {
        bar->ChangeMenu(c.menu);
        std::vector<bool> visible;
        for (engine::GameObject* o : {shop, stand, map, skills, camera})
            visible.push_back(o->activeSelf());
        EXPECT_EQ(visible, c.visible) << static_cast<int>(c.menu);
        EXPECT_EQ(bar->SelectedMenu(), c.menu);
        // The fallback of -1 tells a missing key from a stored tab with the number 0.
        EXPECT_EQ(store->GetInt("Garage_BottomMenu", -1), static_cast<int>(c.menu));
    }
}

TEST_F(GarageFixture, LoadLevelStartsTheLevelWithTheStoredCar) {
    Create<Nimbo::NimboEventManager>("Tracking");
    Create<LevelDataHolder>("LevelData");
    engine::GameObject* loadingObject = world.CreateGameObject("Loading");
    loadingObject->AddComponent<NimboLoadingScreen>();
    world.CreateGameObject("Panel", &loadingObject->transform())->SetActive(false);
    Frame();
    // Level 0, stage 1. The save names no car, and vehicle 1 is used, as both the level data and
    // the event show.
    garage->LoadLevel(0, 1);
    const LevelDataHolder* level = LevelDataHolder::Instance();
    EXPECT_EQ(level->LevelIndex(), 0);
    EXPECT_EQ(level->StageIndex(), 1);
    EXPECT_EQ(level->VehicleId(), 1);
    EXPECT_EQ(level->LevelAttempt(), 1);
    ASSERT_FALSE(game.designEvents.empty());
    EXPECT_EQ(game.designEvents.back().event, "Level_0_Stage1:Attempt_1:LevelSelected:VehicleId_1");
    // The scene need not change in the same frame, so up to ten are allowed, and the loop stops as
    // soon as it has.
    for (int i = 0; i < 10 && world.Scenes().ActiveScene().name() != "InGame"; ++i)
        Frame();
    EXPECT_EQ(world.Scenes().ActiveScene().name(), "InGame");
}

} // namespace
