#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "game/stats/StatController.h"
#include "game/stats/StatItem.h"

#include <memory>

namespace engine {
class Slider;
class Text;
class Image;
} // namespace engine

namespace game {

class Vehicle;
class VehicleContainer;
class StatItem;
class Player;
class WeaponCatalogue;
class CooldownDisplay;
class WeaponSlot;
class WeaponLottery;
class LevelUpLottery;

enum class RunResult { Running, Won, Lost };

// The hub of one run: places the chosen car, composes the run's stats, starts the run, feeds the
// health bar, counts the run's money and carries out the end of the run.
class GameController : public engine::Component, public engine::Singleton<GameController> {
public:
    // Authored
    engine::Ref<engine::GameObject> InputUI;
    engine::Ref<engine::GameObject> LoseScreen;
    engine::Ref<engine::GameObject> WinScreen;
    engine::Ref<engine::Slider> HealthBar;
    engine::Ref<engine::Text> HealthDisplay;
    engine::Ref<engine::Text> MoneyDisplay;
    engine::Ref<engine::Image> HealthVignette;
    engine::Ref<engine::Image> HitVignette;
    const game::VehicleContainer* VehicleContainer = nullptr;
    const engine::TemplateRegistry* Templates = nullptr; // where the cars' models are found
    const WeaponCatalogue* Weapons = nullptr;            // where the starter weapons are found
    engine::Ref<engine::GameObject> SpawnPoint;
    engine::Template PlayerDeathExplosion;
    engine::Template RejoinBattleEffectPrefab;
    engine::AudioClip unlockSound;                   // a win hands the player a car not had before
    engine::Ref<engine::GameObject> WeaponCooldowns; // parent of the weapon slots' cooldown tiles
    engine::Template cooldownDisplayPrefab;
    const StatItem* defaultVehicleStats = nullptr;
    engine::Ref<game::WeaponLottery> weaponLottery;
    engine::Ref<game::LevelUpLottery> levelUpLottery;

    // Raised when the run is won or lost, before its end screen shows.
    engine::Event<> RunEnded;

    game::StatController& StatController() { return *statController; }
    const Vehicle* PlayerVehicle() const { return playerVehicle; }
    int CurrentMoney() const { return currentMoney; }
    RunResult Result() const { return result; }
    game::Player* Player() const { return player.Get(); }
    game::WeaponLottery* WeaponLottery() const { return weaponLottery.Get(); }
    game::LevelUpLottery* LevelUpLottery() const { return levelUpLottery.Get(); }

    void AddStatData(const IStatData& data);
    float GetStatValue(StatType type) const;
    void AddMoney(int amount);
    void GameOver();
    void GameWon();
    void SetPause(bool pause);
    void ReloadLevel();
    void SpawnRejoinBattleEffect();
    // The slot's HUD read-out under WeaponCooldowns; null without a tile template.
    CooldownDisplay* AddWeaponCooldownDisplay(WeaponSlot& slot);
    void UpdateHitVignetteAlphaCallback(float alpha);
    void UpdateHealthBar(float health, float maxHealth);
    void GiveHitFeedback(float damage);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleGameEnd();
    void StopInput();
    engine::Routine ShowScreenAfter(float seconds, engine::Ref<engine::GameObject> screen);

    std::unique_ptr<game::StatController> statController;
    const Vehicle* playerVehicle = nullptr;
    engine::Ref<game::Player> player;
    int currentMoney = 0;
    RunResult result = RunResult::Running;
};

} // namespace game
