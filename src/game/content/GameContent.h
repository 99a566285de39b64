#pragma once

#include "engine/audio/SoundBank.h"
#include "engine/core/Template.h"
#include "game/content/Catalogue.h"
#include "game/content/EnemyModel.h"
#include "game/content/LotteryContent.h"
#include "game/content/ObjectiveLoader.h"
#include "game/content/ScreenAnimations.h"
#include "game/content/ShopLoader.h"
#include "game/content/SkillTreeContent.h"
#include "game/content/TileSets.h"
#include "game/content/VehicleModels.h"
#include "game/content/WeaponCatalogue.h"
#include "game/core/VehicleContainer.h"
#include "game/enemies/Level.h"
#include "game/stats/Stat.h"
#include "game/stats/StatItem.h"

namespace game {

// Everything authored in data/, checked and linked. Loaded once at start and kept for the life of
// the program (only the skill nodes change: their bought levels); scene builders hand its records
// to the components that use them.
struct GameContent {
    std::unique_ptr<engine::SoundBank> sounds; // every sound and piece of music, by name
    Catalogue<Stat> stats;
    Catalogue<StatItem> statItems;
    const StatItem* defaultVehicleStats = nullptr; // shared by every car
    VehicleContainer vehicles;
    Catalogue<EnemyModel> enemies;                // enemy kinds; each has a template of the same name
    std::vector<Level> levels;                    // by level index; each level's Id equals its index
    std::unique_ptr<VehicleModels> vehicleModels; // looks and handling the car templates are built from
    engine::TemplateRegistry templates;           // object templates by name (cars, enemies, effects)
    std::unique_ptr<WeaponCatalogue> weapons;     // every weapon by id, with its behaviour template
    std::unique_ptr<TileSets> tileSets;           // the ground of each level
    std::unique_ptr<ObjectiveLooks> objectives;   // repair and money circles
    std::unique_ptr<LotteryContent> lottery;      // the choice screens' pools, odds and looks
    std::unique_ptr<SkillTreeContent> skills;     // the skill nodes; they keep their bought levels
    ShopContent shop;                             // the garage shop's offers
    std::unique_ptr<ScreenAnimations> screens;    // tweens of the revive panel and the end screens
};

} // namespace game
