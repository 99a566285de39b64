/*
 * Drives the run controller through a level scene put together in code and checks what it leaves
 * behind: HUD texts, stored progress, vibrations, tracking events and end screens. The fixture
 * connects the car data, templates, spawner and HUD; the controller takes up the run in the first
 * tick, so each test ticks before it calls the controller. Time passes only through ticks of 0.02
 * seconds, which makes delays and clock values repeatable. The tests set saved values first, act,
 * and then read the same store again.
 */
#include "game/core/GameController.h"

#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Cheat.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/NimboGameStateManager.h"
#include "game/core/VehicleContainer.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"
#include "game/services/AnalyticsFixture.h"
#include "game/services/NimboEventManager.h"
#include "game/stats/Stat.h"
#include "game/stats/StatItem.h"
#include "platform/vibrator/Vibrator.h"

#include <algorithm>

using namespace game;
using engine::DefaultControls::CreateSlider;
using engine::DefaultControls::CreateText;

namespace {

// A level scene as small as the run controller allows: one car, a spawner on a long level, the
// HUD pieces it drives, tracking on.
class GameControllerTest : public AnalyticsFixture {
protected:
    // Tracking and the chosen level are created before the scene is loaded, the scene's own
    // objects after it. The controller gets its HUD, vehicles, templates and default stats by hand
    // before the first tick.
    GameControllerTest() {
        maxHealth.Type = StatType::MaxHealth;
        healthModifier.Type = StatType::MaxHealthModifier;
        defaults.StatValues.push_back(std::make_shared<const StatValue>(maxHealth, 100.0f));
        // A modifier of 100 leaves the maximum health at 100, as the first test expects.
        defaults.StatValues.push_back(std::make_shared<const StatValue>(healthModifier, 100.0f));
        Vehicle car;
        car.ID = 1;
        // Must equal the name of the template added below, which is how the car's data leads to
        // its object.
        car.Model = "Car";
        vehicles.Vehicles.push_back(car);
        // The Model child is the root's first child; the lost-run test expects the controller to
        // hide it.
        templates.Add(engine::Template("Car", [](engine::GameObject& root) {
            root.AddComponent<Player>();
            engine::World::Current().CreateGameObject("Model", &root.transform());
        }));
        std::vector<Level> levels(4); // level index 3 is played
        levels[3].Id = 3;
        levels[3].LevelTimeSlots.resize(4); // a 180-second clock
        Create<Nimbo::NimboEventManager>("Tracking");
        // The 3 picks the last of the four levels and comes back in the names the tests expect,
        // such as Highscore_3_1 and Level_3_Stage1.
        Create<LevelDataHolder>("LevelData")->SetLevelData(3, 1, 1);
        world.Scenes().LoadScene("InGame");
        // Stays open until the constructor ends, so the controller's fields below are filled
        // before the scope closes.
        engine::BuildScope scope(world);
        Create<NimboGameStateManager>("State");
        Create<EnemySpawner>("Spawner")->Levels = levels;
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("InGame");
        controller = Create<GameController>("GameController");
        controller->HealthBar = CreateSlider("HealthBar", &canvas->transform());
        controller->HealthDisplay = CreateText("HealthDisplay", &canvas->transform(), "");
        controller->MoneyDisplay = CreateText("MoneyDisplay", &canvas->transform(), "00000");
        controller->HealthVignette =
            engine::DefaultControls::CreatePanel("HealthVignette", &canvas->transform());
        controller->WinScreen = world.CreateGameObject("WinScreen");
        controller->LoseScreen = world.CreateGameObject("LoseScreen");
        // Both screens start hidden, so an active one later proves that the controller switched it
        // on.
        controller->WinScreen->SetActive(false);
        controller->LoseScreen->SetActive(false);
        // The controller is given addresses of fixture members, so these must not be replaced by
        // shorter-lived locals.
        controller->VehicleContainer = &vehicles;
        controller->Templates = &templates;
        controller->defaultVehicleStats = &defaults;
    }

    void RunFor(float seconds) {
        // Adding 0.5 rounds to the nearest tick count, so a quotient such as 94.9999 still gives
        // 95 ticks. 95.5 seconds make 4775 ticks.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
            world.Tick(0.02f);
    }
    // Compares the full event name; a matching beginning is not enough.
    bool Sent(const std::string& designEvent) const {
        return std::any_of(game.designEvents.begin(), game.designEvents.end(),
                           [&](const auto& sent) { return sent.event == designEvent; });
    }

    platform::RecordingVibrator vibrator;
    Stat maxHealth;
    Stat healthModifier;
    StatItem defaults;
    VehicleContainer vehicles;
    engine::TemplateRegistry templates;
    GameController* controller = nullptr;
};

} // namespace

TEST_F(GameControllerTest, StartsTheRunWithTheCarAndItsStats) {
    world.Tick(0.02f);
    // Stops the test before anything else relies on a car that was not created.
    ASSERT_NE(controller->Player(), nullptr);
    EXPECT_EQ(controller->PlayerVehicle(), vehicles.Find(1));
    EXPECT_EQ(controller->GetStatValue(StatType::MaxHealth), 100.0f);
    EXPECT_EQ(NimboGameStateManager::Instance()->CurrentGameState(), GameState::Gameplay);
    EXPECT_TRUE(Sent("SceneVisit_InGame"));
    EXPECT_TRUE(Sent("Level_3_Stage1:Attempt_1:StartLevel"));
    EXPECT_EQ(controller->HealthDisplay->text, "100/100") << "filled from the car's health at the start";
}

TEST_F(GameControllerTest, HealthBarTextAndVignette) {
    struct Case {
        float health, max;
        const char* text;
        float alpha;
    };
    // The text cuts to whole points, but a living car never shows 0: 57.9 gives 57 and 0.4 gives
    // 1. The vignette starts below half health with an alpha of 1 minus twice the health share,
    // capped at 0.5: 30 of 100 gives 0.4, 57.9 of 120 gives 0.035, and 1.5 of 100 would give 0.97
    // but stops at 0.5. A maximum of 0 must give a clear vignette, not a division by zero.
    const Case cases[] = {
        {0.4f, 100, "1/100", 0.5f}, {60, 100, "60/100", 0.0f},  {50, 100, "50/100", 0.0f},
        {30, 100, "30/100", 0.4f},  {0, 100, "0/100", 0.5f},    {57.9f, 120, "57/120", 0.035f},
        {1, 100, "1/100", 0.5f},    {1.5f, 100, "1/100", 0.5f}, {0, 0, "0/0", 0.0f},
    };
    // Lets the start of the run fill the bar first, so that it can't overwrite a case's values.
    world.Tick(0.02f);
    for (const Case& c : cases) {
        controller->UpdateHealthBar(c.health, c.max);
        EXPECT_EQ(controller->HealthDisplay->text, c.text) << c.health << "/" << c.max;
        EXPECT_NEAR(controller->HealthVignette->color.a, c.alpha, 1e-4f) << c.health << "/" << c.max;
    }
}

TEST_F(GameControllerTest, HitsVibrateByTheirWholeDamagePlusForty) {
    world.Tick(0.02f);
    // The fraction is dropped before 40 is added: 99.99 gives 99 + 40 = 139. A hit without damage
    // still vibrates for 40.
    const std::pair<float, std::int64_t> cases[] = {{12.7f, 52}, {0.0f, 40}, {99.99f, 139}};
    for (auto [damage, ms] : cases) {
        controller->GiveHitFeedback(damage);
        EXPECT_EQ(vibrator.last, ms) << damage;
    }
    // Changed in the middle of the run, so the setting has to be read at each hit. The count stays
    // at the 3 from the loop above.
    store->SetInt("Vibration", 0);
    controller->GiveHitFeedback(5.0f);
    EXPECT_EQ(vibrator.count, 3) << "the vibration setting is off";
}

TEST_F(GameControllerTest, MoneyIsShownWithFiveDigits) {
    world.Tick(0.02f);
    controller->AddMoney(7);
    EXPECT_EQ(controller->MoneyDisplay->text, "00007");
    // Five digits are a minimum, not a limit: 7 + 123449 = 123456 is shown in full.
    controller->AddMoney(123449);
    EXPECT_EQ(controller->MoneyDisplay->text, "123456");
    EXPECT_EQ(controller->CurrentMoney(), 123456);
}

// 95.5 seconds stay below the stored 120, so the highscore is kept, while the 5 collected are
// added to the saved 10 at once, before any screen appears.
TEST_F(GameControllerTest, LostRunKeepsALongerHighscoreAndShowsTheLoseScreenLater) {
    store->SetFloat("Highscore_3_1", 120.0f);
    store->SetInt("TotalMoney", 10);
    RunFor(95.5f);
    controller->AddMoney(5);
    controller->GameOver();
    EXPECT_EQ(store->GetFloat("Highscore_3_1"), 120.0f);
    EXPECT_EQ(store->GetInt("TotalMoney"), 15);
    // Read back from the spawner because the event holds the time as text: the expected name must
    // be built from the very same float, not from 95.5.
    const float clock = EnemySpawner::Instance()->Timer();
    EXPECT_NEAR(clock, 95.5f, 0.02f); // the clock sums fixed steps in single precision
    EXPECT_TRUE(Sent("Level_3_Stage1:Attempt_1:LevelLose:Time_" + engine::NumberFormat::General(clock)));
    EXPECT_EQ(NimboGameStateManager::Instance()->CurrentGameState(), GameState::Paused);
    EXPECT_FALSE(controller->Player()->transform().GetChild(0)->gameObject()->activeSelf());
    // Checked after 1.9 and again after 2.1 seconds, which pins the delay of the lose screen to
    // about 2 seconds.
    RunFor(1.9f);
    EXPECT_FALSE(controller->LoseScreen->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(controller->LoseScreen->activeSelf()) << "the screen comes although the game is paused";
    EXPECT_EQ(controller->Result(), RunResult::Lost);
}

TEST_F(GameControllerTest, CheatWinRaisesTheUnlockAndWinsWithTheTime) {
    store->SetFloat("Highscore_3_1", 120.0f);
    // 130 seconds beat the stored 120 but lie within the 180-second clock, so the win comes from
    // the cheat and not from the time running out.
    RunFor(130.0f);
    auto* cheat = Create<Cheat>("Cheat");
    cheat->Win();
    EXPECT_NEAR(store->GetFloat("Highscore_3_1"), 130.0f, 0.02f);
    // Winning level 3 unlocks the next one, 3 + 1 = 4.
    EXPECT_EQ(store->GetInt("MaxLevelUnlocked"), 4);
    EXPECT_EQ(store->GetInt("VehicleUnlocked5"), 1) << "winning level 3 unlocks car 5";
    EXPECT_TRUE(Sent("Level_3_Stage1:Attempt_1:LevelWin"));
    // 26 ticks, far less than the lose screen needs.
    RunFor(0.52f);
    EXPECT_TRUE(controller->WinScreen->activeSelf());
    EXPECT_EQ(controller->Result(), RunResult::Won);

    // A second win of level 3 would by itself give 4; the higher saved value has to stay.
    store->SetInt("MaxLevelUnlocked", 6);
    cheat->Win();
    EXPECT_EQ(store->GetInt("MaxLevelUnlocked"), 6) << "never lowered";
}
