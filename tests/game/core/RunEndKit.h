/*
 * Builds a small level scene in code for tests of how a run ends, with helpers to play it and read
 * the outcome. StartLevel comes first: it fills the stats, vehicle and level data, sets up
 * tracking and ads, loads the scene and then creates the objects that the fixture's pointers refer
 * to. After that RunFor moves time on, Wreck ends the car and Reward plays the part of the ad
 * network. Events, IndexOf and Sent read the recorded design events, so a test can check their
 * order as well as their presence.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/GameLayers.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/NimboGameStateManager.h"
#include "game/core/Revive.h"
#include "game/core/VehicleContainer.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"
#include "game/services/AnalyticsFixture.h"
#include "game/services/NimboAdsManager.h"
#include "game/services/NimboAppAnalytics.h"
#include "game/services/NimboEventManager.h"
#include "game/services/NimboNotificationPopup.h"
#include "game/stats/Stat.h"
#include "game/stats/StatItem.h"
#include "platform/ads/FakeAdMediation.h"
#include "platform/vibrator/Vibrator.h"

#include <algorithm>
#include <string>
#include <vector>

namespace runend {

using namespace game;

// Zombies that stand where they are put, so the test decides what is near the car.
inline engine::Template Zombie(const char* name, EnemyType type) {
    // Takes type by copy, because the template can run this function long after Zombie has
    // returned.
    return engine::Template(name, [type](engine::GameObject& root) {
        root.SetTag(GameTags::Enemy);
        root.SetLayer(GameLayers::Enemy);
        root.AddComponent<engine::Rigidbody2D>();
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        auto* enemy = root.AddComponent<Enemy>();
        enemy->Type = type;
        enemy->movementSpeed = 0.0f;
    });
}

// A level scene cut down to the end of a run: tracking and ads with a fake network, the run
// controller with a car of 100 health, a spawner whose first chapter brings two walkers (and the
// end boss if asked), the revive panel and the notification popup.
class RunEndScene : public AnalyticsFixture {
protected:
    // Call it once per test and before the other helpers, since the pointers are null until it has
    // run and are followed unchecked. It appends to the stats, vehicles and templates, so a second
    // call would add them twice.
    void StartLevel(int levelIndex, bool withEndBoss = false) {
        maxHealth.Type = StatType::MaxHealth;
        healthModifier.Type = StatType::MaxHealthModifier;
        // The tests expect these two values of 100 to give a maximum health of 100 together, not
        // 200.
        defaults.StatValues.push_back(std::make_shared<const StatValue>(maxHealth, 100.0f));
        defaults.StatValues.push_back(std::make_shared<const StatValue>(healthModifier, 100.0f));
        Vehicle car;
        // The ID is the vehicle id passed to SetLevelData below, and Model is the name of the
        // template added below; keep each pair equal.
        car.ID = 1;
        car.Model = "Car";
        vehicles.Vehicles.push_back(car);
        templates.Add(engine::Template("Car", [](engine::GameObject& root) {
            root.SetLayer(GameLayers::Player);
            // Kinematic, so neither forces nor contacts move the car.
            root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
            root.AddComponent<engine::CircleCollider2D>()->SetRadius(1.0f);
            root.AddComponent<Player>();
            engine::World::Current().CreateGameObject("Model", &root.transform());
        }));
        // Long enough for levelIndex to be a valid index: level 3 makes four entries, and only the
        // last is filled in.
        std::vector<Level> levels(static_cast<std::size_t>(levelIndex) + 1);
        // A reference into the vector, so levels must not grow while it is in use.
        Level& level = levels.back();
        level.Id = levelIndex;
        level.Difficulty = engine::AnimationCurve::Constant(0.0f);
        level.LevelTimeSlots.resize(4); // a 180-second clock
        // The 2.0 brings two walkers and the 1.0 below one end boss, which gives the tests their
        // two or three live enemies.
        level.LevelTimeSlots[0].EnemyWaveForced = {EnemyWave{Zombie("Walker", EnemyType::normal), 2.0f}};
        if (withEndBoss)
            level.LevelTimeSlots[0].EnemyWaveForced.push_back(
                EnemyWave{Zombie("King", EnemyType::endBoss), 1.0f});
        engine::GameObject* tracking = world.CreateGameObject("Tracking");
        tracking->AddComponent<Nimbo::NimboEventManager>();
        tracking->AddComponent<NimboAppAnalytics>();
        app.CompleteDependencyChecks(platform::DependencyStatus::Available);
        {
            // The inner braces close this scope before the level data is set and the scene is
            // loaded. The scope opened after the load covers the rest of the function.
            engine::BuildScope scope(world);
            ads = Create<Nimbo::NimboAdsManager>("ThirdParty");
        }
        // Set before the load because the holder survives it, so the level is already chosen when
        // the scene's own objects are created.
        Create<LevelDataHolder>("LevelData")->SetLevelData(levelIndex, 1, 1);
        world.Scenes().LoadScene("InGame");
        // Lasts until StartLevel returns, so the fields assigned below, those in BuildRevive
        // included, are filled in before it ends.
        engine::BuildScope scope(world);
        states = Create<NimboGameStateManager>("State");
        spawner = Create<EnemySpawner>("Spawner");
        spawner->Levels = levels;
        canvas = &engine::DefaultControls::CreateCanvas("InGame")->transform();
        controller = Create<GameController>("GameController");
        controller->HealthBar = engine::DefaultControls::CreateSlider("HealthBar", canvas);
        controller->HealthDisplay = engine::DefaultControls::CreateText("HealthDisplay", canvas, "");
        controller->WinScreen = world.CreateGameObject("WinScreen");
        controller->LoseScreen = world.CreateGameObject("LoseScreen");
        // Both screens start hidden, so one that is active later was shown by the run itself.
        controller->WinScreen->SetActive(false);
        controller->LoseScreen->SetActive(false);
        controller->VehicleContainer = &vehicles;
        controller->Templates = &templates;
        controller->defaultVehicleStats = &defaults;
        BuildRevive();
        engine::GameObject* popupObject = world.CreateGameObject("Notification");
        popup = popupObject->AddComponent<Nimbo::NimboNotificationPopup>();
        popup->popupText = engine::DefaultControls::CreateText("Text", canvas, "");
    }

    // Called by StartLevel within its build scope. The Revive component sits on the root and not
    // on the panel, so hiding the panel does not switch off the component that runs the countdown.
    void BuildRevive() {
        engine::GameObject* root = world.CreateGameObject("Revive");
        panel = world.CreateGameObject("Panel", &root->transform());
        panel->SetActive(false);
        revive = root->AddComponent<Revive>();
        revive->tickSound =
            world.CreateGameObject("TickSound", &root->transform())->AddComponent<engine::AudioSource>();
        // Without this the sound could play once by itself, and the exact playId counts in the
        // countdown test would be off.
        revive->tickSound->SetPlayOnAwake(false);
        revive->tickSound->SetClip({"revive_tick", 0.1f});
        revive->timerCircle = engine::DefaultControls::CreatePanel("TimerCircle", &panel->transform());
        revive->timerDisplay = engine::DefaultControls::CreateText("TimerDisplay", &panel->transform(), "");
        revive->gemCostDisplay = engine::DefaultControls::CreateText("GemCost", &panel->transform(), "");
    }

    // Rounds to whole frames of 0.02 seconds: 3.4 seconds is 170 ticks, even if the division lands
    // just below.
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
            world.Tick(0.02f);
    }
    Player& Car() const { return *controller->Player(); }
    // Ten times the car's health, so a single hit is enough.
    void Wreck() { Car().TakeDamage(1000.0f, false); }
    GameState State() const { return states->CurrentGameState(); }
    int LiveEnemies() const {
        const auto& live = spawner->SpawnedEnemies();
        // Counts the entries that still refer to an enemy. The list can hold ones already
        // destroyed, so its size alone could be too high.
        return static_cast<int>(
            std::count_if(live.begin(), live.end(), [](const auto& e) { return bool(e); }));
    }
    // In-game design events without their level prefix, in the order sent.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& e : game.designEvents) {
            const std::string& text = e.event;
            // Text without ":Attempt_" is kept whole. Otherwise the search starts one past that
            // colon and cuts after the next one, so a text ending in ":Attempt_1:PlayerDied" gives
            // "PlayerDied". If no further colon follows, npos + 1 wraps to 0 and the whole text
            // stays.
            const std::size_t attempt = text.find(":Attempt_");
            out.push_back(attempt == text.npos ? text : text.substr(text.find(':', attempt + 1) + 1));
        }
        return out;
    }
    // Where the first event that begins with `start` was sent; the count of events when none was.
    long IndexOf(const std::string& start) const {
        // Events builds a new vector on each call, so one copy is kept for both iterators.
        // Searching backwards from position 0 can match only at the very start of the text.
        const auto all = Events();
        return std::find_if(all.begin(), all.end(),
                            [&](const std::string& e) { return e.rfind(start, 0) == 0; }) -
               all.begin();
    }
    // A missing event gets the count as its index, so IndexOf(a) < IndexOf(b) also holds when b
    // was never sent. Assert Sent for the later event before comparing the order.
    bool Sent(const std::string& start) const { return IndexOf(start) < static_cast<long>(Events().size()); }
    // Raises the reward event directly, so a test can send a reward late, twice or for another
    // placement without showing a video.
    void Reward(const char* placement) {
        mediation.RewardedVideoAdRewarded.Invoke(platform::RewardedPlacement{placement, "Reward", 1});
    }

    platform::FakeAdMediation mediation;
    platform::RecordingVibrator vibrator;
    Stat maxHealth;
    Stat healthModifier;
    StatItem defaults;
    VehicleContainer vehicles;
    engine::TemplateRegistry templates;
    // Null until StartLevel sets them; the objects belong to the world, so the fixture does not
    // delete them.
    engine::Transform* canvas = nullptr;
    Nimbo::NimboAdsManager* ads = nullptr;
    NimboGameStateManager* states = nullptr;
    EnemySpawner* spawner = nullptr;
    GameController* controller = nullptr;
    Revive* revive = nullptr;
    engine::GameObject* panel = nullptr;
    Nimbo::NimboNotificationPopup* popup = nullptr;
};

} // namespace runend
