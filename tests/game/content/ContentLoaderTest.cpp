/*
 * Checks that the content loader turns a set of JSON files into linked game data, or refuses it
 * with one error that names the file, the path inside it and the broken rule. ContentJson holds a
 * small valid set as editable JSON, and its Files method writes that out as the text the loader
 * takes. One test loads the set untouched and follows the links in the result. The largest test
 * applies one edit at a time to a new copy and compares the error. The remaining tests cover
 * missing files, text that is not JSON, and the wording of the message.
 */
#include "game/content/ContentLoader.h"
#include "game/core/GameAudio.h"
#include "game/stats/StatController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>

namespace game {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of ContentError. With it, a failed comparison of errors shows the readable message.
void PrintTo(const ContentError& error, std::ostream* out) {
    *out << error.Message();
}
} // namespace game

using namespace game;
using nlohmann::json;

namespace {

// Short names for the five files that the table of broken cases refers to most; the others are
// spelled out through ContentLoader where they are needed.
const char* const kStats = ContentLoader::kStatsFile;
const char* const kItems = ContentLoader::kStatItemsFile;
const char* const kVehicles = ContentLoader::kVehiclesFile;
const char* const kEnemies = ContentLoader::kEnemiesFile;
const char* const kLevels = ContentLoader::kLevelsFile;

// A small valid content set: one stat per type, the default stats, one upgrade chain, two cars.
struct ContentJson {
    // These five start as null and are filled in the constructor body, because they are built from
    // loops and from each other. The members below have complete initialisers, though the
    // constructor still adds to the sounds.
    json stats, statItems, vehicles, enemies, levels;
    // The horn is the sound that the warnings name. In these brace lists, a list made up only of
    // pairs that begin with a string becomes an object and any other list an array, so the number
    // of braces matters: here "layers" is an array holding one object.
    json sounds = {{"sounds", {{"horn", {{"layers", {{{"wave", "square"}, {"hold", 2}}}}}}}}};
    // The array is asked for by name because empty braces would not produce one. An empty list of
    // upgrade items is valid, unlike an empty list of levels, weapon slots or time slots.
    json upgradeItems = {{"statItems", json::array()}};
    // Both pickups pass only their own fields, and Flight adds the movement fields they share.
    // Flight is static and touches no member, so it can be called while the members are still
    // being initialised.
    json pickups = {{"expOrb", Flight({{"expAmount", 0},
                                       {"size", 0.5},
                                       {"color", "#00FF00"},
                                       {"glowColor", "#FFFFFF"},
                                       {"looks", {{{"threshold", 20}, {"color", "#0000FF"}}}}})},
                    {"weaponChest", Flight({{"moneyReward", 1000},
                                            {"size", {2, 1.5}},
                                            {"boxColor", "#884400"},
                                            {"lidColor", "#FFCC00"},
                                            {"ringColor", "#FFFF00"}})}};
    // The loader needs the "Disappear" trigger in the arrow's animator. The gap is a near and a
    // far end, and the far end has a lower limit that moves with the near one, so the two numbers
    // have to be changed together.
    json ui = {
        {"directionArrow",
         {{"size", {40, 40}},
          {"color", "#FF0000"},
          {"gap", {2, 14}},
          {"animator",
           {{"parameters", {{{"name", "Disappear"}, {"type", "trigger"}}}},
            {"layers", {{{"name", "Base"}, {"defaultState", "Show"}, {"states", {{{"name", "Show"}}}}}}}}}}}};

    // Builds the set in order of dependence: stats first, then the items that refer to them, then
    // vehicles, enemies and levels. The broken cases address entries by index, so reordering a
    // list here changes which entry they edit and which path they should expect.
    ContentJson() {
        // The loader refuses a set that lacks a sound the game plays, so each listed name gets a
        // minimal layer. The horn from the member initialiser stays beside them. The layer gives
        // no wave, which shows that the field may be left out.
        for (const char* name : GameAudio::kGameSounds)
            sounds["sounds"][name] = {{"layers", {{{"hold", 0.1}}}}};
        json defaults = {{"id", "Defaults"}, {"displayName", "Defaults"}, {"statValues", json::array()}};
        stats = {{"stats", json::array()}};
        // The index is used both for the name and, through the cast below, for the enum value, so
        // the names must stand in the same order as the StatType values.
        for (std::size_t i = 0; i < kStatTypeNames.size(); ++i) {
            const std::string name(kStatTypeNames[i]);
            stats["stats"].push_back({{"id", name},
                                      {"type", name},
                                      {"displayName", name},
                                      {"unit", "%"},
                                      {"icon", "dot"},
                                      {"description", ""}});
            const auto type = static_cast<StatType>(i);
            // MaxHealth and the percentage stats must sum above 0 for a vehicle, so the defaults
            // give each of them 100. Other stats are left out. The entries keep the order of the
            // stat types; a broken case relies on entry 1 being MovementSpeedModifier.
            if (type == StatType::MaxHealth || IsPercentage(type)) {
                defaults["statValues"].push_back({{"stat", name}, {"value", 100}});
            }
        }
        // The places are fixed: 0 is Defaults, 1 is Car, 2 is Speed_common and 3 is Speed_rare.
        // Speed_common names a follow-up that comes later in the list, so the set also checks that
        // a link may point forward. Car leaves out its base identifier and rarity so that the
        // valid test can check what replaces them.
        statItems = {{"statItems",
                      {defaults,
                       {{"id", "Car"},
                        {"displayName", "Car"},
                        {"statValues", {{{"stat", "MaxHealth"}, {"value", 20}}}}},
                       {{"id", "Speed_common"},
                        {"displayName", "Speed"},
                        {"identifierBase", "Speed"},
                        {"rarity", "common"},
                        {"unique", true},
                        {"followUpItem", "Speed_rare"},
                        {"statValues", {{{"stat", "MovementSpeedModifier"}, {"value", 5.5}}}}},
                       {{"id", "Speed_rare"},
                        {"displayName", "Speed"},
                        {"identifierBase", "Speed"},
                        {"rarity", "rare"},
                        {"statValues", json::array()}}}}};
        // Winning level L unlocks vehicle L + 2, so car 2 needs unlock level 0. Car 1 is the one
        // players start with and has null, which differs from leaving the field out: a missing
        // unlockLevel is an error.
        vehicles = {{"defaultVehicleStats", "Defaults"},
                    {"vehicles", {Car(1, nullptr, {"top", "side"}), Car(2, 0, {"top", "front"})}}};
        // Only the state called Warning is required of this animator; a broken case erases it by
        // its index, 1, and leaves Hidden in place.
        json warningAnimator = {
            {"layers",
             {{{"name", "Base"}, {"states", {{{"name", "Hidden"}}, {{"name", "Warning"}, {"length", 2}}}}}}}};
        json warning = {
            {"id", "MiniBossWarning"}, {"text", "BOSS!"}, {"color", "#FF8000"}, {"sound", "horn"}};
        // The clearer's animator must hold the state ClearFlash. Its event calls StartClearing 0.1
        // into the state.
        json flash = {
            {"layers",
             {{{"name", "Base"},
               {"states",
                {{{"name", "ClearFlash"}, {"events", {{{"time", 0.1}, {"function", "StartClearing"}}}}}}}}}}};
        // Walker has difficulty 1, so it can serve in top-up waves. Boss has difficulty 0, which
        // is accepted for the enemy itself but rules it out of those waves, so the levels bring it
        // in a forced wave instead.
        enemies = {
            {"animator", ZombieAnimator()},
            {"clearer", {{"radius", 20}, {"animator", flash}}},
            {"warningAnimator", warningAnimator},
            {"warnings", {warning, warning}},
            {"enemies",
             {Enemy("Walker", "normal", {{"difficulty", 1}, {"maxHealth", 20}}),
              Enemy("Boss", "endBoss", {{"difficulty", 0}, {"maxHealth", 900}, {"spawnDistance", 60}})}}};
        // The list was filled with two copies of one warning. Ids may not repeat and the level
        // scene needs both names, so the second copy is renamed.
        enemies["warnings"][1]["id"] = "EndBossWarning";
        json walkers = {{{"enemy", "Walker"}, {"count", 4}}};
        // A slot may leave its forced waves empty, but never its top-up waves. The end boss comes
        // from the slot below, and each level needs it in at least one of its waves.
        json slot = {{"enemyWaves", walkers}, {"enemyWaveForced", json::array()}};
        json last = {{"enemyWaves", walkers}, {"enemyWaveForced", {{{"enemy", "Boss"}, {"count", 1}}}}};
        // Straight lines join the keys because smooth is off: halfway between 0.5 and 1 the curve
        // gives 0.75, which the valid test expects. Key values must stay between 0 and 1.
        json curve = {{"smooth", false}, {"keys", {{0, 0.5}, {1, 1}}}};
        // Level ids must equal their places in the list, hence 0 and 1. The first level has two
        // slots and sets its own modifier of 150; the second has one slot and omits the modifier,
        // so the default of 200 can be checked.
        levels = {{"levels",
                   {{{"id", 0},
                     {"displayName", "Flats"},
                     {"difficulty", curve},
                     {"difficultyModifier", 150},
                     {"waveDuration", 60},
                     {"timeSlots", {slot, last}}},
                    {{"id", 1},
                     {"displayName", "Quarry"},
                     {"difficulty", curve},
                     {"waveDuration", 30},
                     {"timeSlots", {last}}}}}};
    }

    // Takes the look by value and merges the shared movement fields into that copy. A field of the
    // same name passed by the caller would be overwritten by the merge.
    static json Flight(json look) {
        json curve = {{"smooth", false}, {"keys", {{0, 0}, {1, 1}}}};
        look.update({{"speed", 1},
                     {"collectDistance", 1},
                     {"triggerRadius", 0.5},
                     {"heightCurve", curve},
                     {"distanceCurve", curve}});
        return look;
    }

    // The loader checks the layer numbers as well as the names: Zombie_Walk has to be on layer 0,
    // Zombie_Attack on layer 1, and MovementSpeed must be a float parameter. Swapping the two
    // layers would make the set invalid.
    static json ZombieAnimator() {
        return {{"parameters", {{{"name", "MovementSpeed"}, {"type", "float"}}}},
                {"layers",
                 {{{"name", "Walk"}, {"states", {{{"name", "Zombie_Walk"}, {"loop", true}}}}},
                  {{"name", "Attack"}, {"states", {{{"name", "Zombie_Attack"}}}}}}}};
    }

    // The values hold only what a test enemy needs to set. Whatever is left out falls back to the
    // enemy's own default, as the valid test shows with an attackSpeed of 1.
    static json Enemy(const char* id, const char* type, json values) {
        return {{"id", id},
                {"type", type},
                {"values", values},
                {"body", {{"radius", 0.5}, {"mass", 1}, {"linearDrag", 1}}},
                {"look", {{"skin", "#80A070"}, {"clothes", "#404040"}, {"blood", "#901010"}}}};
    }

    // The price follows from the id, so car 2 costs 200. Both cars use the same stat item, which
    // is why breaking that item is reported at the first car, vehicles[0].
    static json Car(int id, json unlockLevel, json slots) {
        return {{"id", id},
                {"name", "Car " + std::to_string(id)},
                {"model", "Car"},
                {"statItem", "Car"},
                {"starterWeapon", 1},
                {"price", 100 * id},
                {"unlockLevel", unlockLevel},
                {"slots", slots}};
    }

    // The text is made at the time of the call, so edits to the JSON members count only if they
    // come before it. The loader needs the whole group of files, and a file left out of the map is
    // an error of its own.
    ContentFiles Files() const {
        return {{ContentLoader::kSoundsFile, sounds.dump()},
                {kStats, stats.dump()},
                {kItems, statItems.dump()},
                {kVehicles, vehicles.dump()},
                {kEnemies, enemies.dump()},
                {kLevels, levels.dump()},
                {ContentLoader::kInterfaceFile, ui.dump()},
                {ContentLoader::kUpgradeItemsFile, upgradeItems.dump()},
                {ContentLoader::kPickupsFile, pickups.dump()}};
    }
};

} // namespace

TEST(ContentLoader, LinksAValidSet) {
    const ContentLoadResult result = ContentLoader::Load(ContentJson().Files());
    // Stops the test here on an error, since the next line dereferences the content, which is null
    // when loading fails.
    ASSERT_FALSE(result.error) << result.error->Message();
    const GameContent& content = *result.content;

    EXPECT_EQ(content.stats.Size(), kStatTypeNames.size());
    const Stat* speed = content.stats.Find("MovementSpeedModifier");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->Type, StatType::MovementSpeedModifier);

    const StatItem* common = content.statItems.Find("Speed_common");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->Identifier(), "Speed_common");
    EXPECT_TRUE(common->Unique);
    // Compares addresses: the follow-up must be the very item held in the content's list, not an
    // equal copy. The vehicle checks below do the same for the stat item and the default stats.
    EXPECT_EQ(common->FollowUpItem, content.statItems.Find("Speed_rare"));
    EXPECT_EQ(common->GetStatValue(*speed), 5.5f);
    const StatItem* car = content.statItems.Find("Car");
    EXPECT_EQ(car->IdentifierBase, "Car"); // the id stands in for a missing base
    EXPECT_EQ(car->Rarity, Rarity::common);
    EXPECT_EQ(car->FollowUpItem, nullptr);

    ASSERT_EQ(content.vehicles.Vehicles.size(), 2u);
    const Vehicle* second = content.vehicles.Find(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->VehicleStatsItem, car);
    // Level 0 is a real unlock level and differs from having none, which car 1 shows below with an
    // empty optional.
    EXPECT_EQ(second->UnlockLevel, 0);
    EXPECT_EQ(second->Price, 200);
    EXPECT_EQ(second->SlotLayout, (std::vector<WeaponSlotType>{WeaponSlotType::top, WeaponSlotType::front}));
    EXPECT_FALSE(content.vehicles.Find(1)->UnlockLevel.has_value());
    EXPECT_EQ(content.vehicles.Find(3), nullptr);
    EXPECT_EQ(content.defaultVehicleStats, content.statItems.Find("Defaults"));

    ASSERT_EQ(content.levels.size(), 2u);
    EXPECT_EQ(content.levels[1].DisplayName, "Quarry");
    EXPECT_EQ(content.levels[0].Duration(), 60.0f); // two slots: the clock runs to the last one
    EXPECT_EQ(content.levels[0].DifficultyModifier, 150.0f);
    EXPECT_EQ(content.levels[1].DifficultyModifier, 200.0f); // left out: the default
    EXPECT_FLOAT_EQ(content.levels[0].Difficulty.Evaluate(0.5f), 0.75f);
    // The first slot has no forced waves, so the boss is looked up in the second. The at call
    // throws if that list is empty, where an index would be undefined behaviour.
    const EnemyWave& boss = content.levels[0].LevelTimeSlots[1].EnemyWaveForced.at(0);
    EXPECT_EQ(boss.EnemyType.name(), "Boss");
    EXPECT_EQ(boss.Count, 1.0f);

    const EnemyModel* walker = content.enemies.Find("Walker");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->type, EnemyType::normal);
    EXPECT_EQ(walker->Value(&Enemy::maxHealth), 20.0f);
    EXPECT_EQ(walker->Value(&Enemy::attackSpeed), 1.0f); // left out: the enemy's own default
    EXPECT_EQ(content.enemies.Find("Boss")->type, EnemyType::endBoss);
    // Loading also registers templates: one under the enemy's id, one with _Splat added, one for
    // each warning id, and the clearer under a fixed name.
    EXPECT_TRUE(content.templates.Has("Walker"));
    EXPECT_TRUE(content.templates.Has("Walker_Splat"));
    EXPECT_TRUE(content.templates.Has("MiniBossWarning"));
    EXPECT_TRUE(content.templates.Has("EndBossWarning"));
    EXPECT_TRUE(content.templates.Has("EnemyClearer"));
}

// Every case starts from the valid set and makes one small change, so the reported error can be
// put down to that change. The content must be null as well, which means that a broken set yields
// nothing partly loaded.
TEST(ContentLoader, RefusesBrokenContentNamingFilePathAndRule) {
    struct Case {
        const char* what;
        // Receives the set by reference and edits it before it is turned into text.
        std::function<void(ContentJson&)> breakIt;
        // The exact file, path and rule. Indices in a path count from 0, and an empty path means
        // that the error concerns the file as a whole.
        ContentError expected;
    };
    // The end of a message whose beginning names the stat that fails. Two cases share it: one
    // removes a default percentage, the other sets the car's MaxHealth to -100, which cancels the
    // default 100 and leaves exactly 0.
    const std::string runStats = "; MaxHealth and every percentage stat must sum above 0";
    // Shared by two cases that reach the rule in different ways: a count of 0, and an enemy whose
    // difficulty is 0.
    const std::string kNoDifficulty =
        "adds no difficulty: a top-up wave needs a count above 0 of an enemy with difficulty above 0";
    // The cases go roughly file by file: stats, items, vehicles, enemies with sounds, levels and
    // the interface. Numbers are chosen to break one limit at a time: a price of 3000000000 is
    // above the 32-bit maximum of 2147483647, while -5 fits the type and fails the range. The
    // respawnDistance of 90 is refused although Walker sets no spawnDistance, so the case depends
    // on that default being at least 90. Erasing the first vehicle leaves car 2 valid, so only the
    // lack of car 1 is reported.
    const Case cases[] = {
        {"root of the wrong kind",
         [](ContentJson& c) { c.stats = json::array(); },
         {kStats, "", "must be an object"}},
        {"unknown top field",
         [](ContentJson& c) { c.stats["extra"] = 1; },
         {kStats, "extra", "is not a known field"}},
        {"missing list", [](ContentJson& c) { c.stats.erase("stats"); }, {kStats, "stats", "is missing"}},
        {"missing field",
         [](ContentJson& c) { c.stats["stats"][0].erase("unit"); },
         {kStats, "stats[0].unit", "is missing"}},
        {"field of the wrong type",
         [](ContentJson& c) { c.stats["stats"][3]["displayName"] = 5; },
         {kStats, "stats[3].displayName", "must be a string"}},
        {"misspelt field",
         [](ContentJson& c) { c.stats["stats"][1]["colour"] = "red"; },
         {kStats, "stats[1].colour", "is not a known field"}},
        {"empty id",
         [](ContentJson& c) { c.stats["stats"][0]["id"] = ""; },
         {kStats, "stats[0].id", "must not be empty"}},
        {"duplicate stat id",
         [](ContentJson& c) { c.stats["stats"][2]["id"] = "MaxHealth"; },
         {kStats, "stats[2].id", "repeats an earlier id"}},
        {"unknown stat type",
         [](ContentJson& c) { c.stats["stats"][1]["type"] = "Sped"; },
         {kStats, "stats[1].type", "names no stat type"}},
        {"item naming an unknown stat",
         [](ContentJson& c) { c.statItems["statItems"][1]["statValues"][0]["stat"] = "Armor"; },
         {kItems, "statItems[1].statValues[0].stat", "names no stat"}},
        {"value that is no number",
         [](ContentJson& c) { c.statItems["statItems"][1]["statValues"][0]["value"] = "20"; },
         {kItems, "statItems[1].statValues[0].value", "must be a finite number"}},
        {"duplicate item id",
         [](ContentJson& c) { c.statItems["statItems"][3]["id"] = "Car"; },
         {kItems, "statItems[3].id", "repeats an earlier id"}},
        {"unknown rarity",
         [](ContentJson& c) { c.statItems["statItems"][2]["rarity"] = "mythic"; },
         {kItems, "statItems[2].rarity", "names no rarity"}},
        {"flag that is no flag",
         [](ContentJson& c) { c.statItems["statItems"][2]["unique"] = 1; },
         {kItems, "statItems[2].unique", "must be true or false"}},
        {"unknown follow-up",
         [](ContentJson& c) { c.statItems["statItems"][2]["followUpItem"] = "Speed_epic"; },
         {kItems, "statItems[2].followUpItem", "names no stat item"}},
        {"values that are no list",
         [](ContentJson& c) { c.statItems["statItems"][1]["statValues"] = json::object(); },
         {kItems, "statItems[1].statValues", "must be an array"}},
        {"unknown default stats",
         [](ContentJson& c) { c.vehicles["defaultVehicleStats"] = "Nope"; },
         {kVehicles, "defaultVehicleStats", "names no stat item"}},
        {"default stats without a percentage stat",
         [](ContentJson& c) { c.statItems["statItems"][0]["statValues"].erase(1); }, // MovementSpeedModifier
         {kVehicles, "defaultVehicleStats", "leaves MovementSpeedModifier at 0" + runStats}},
        {"car cancelling MaxHealth",
         [](ContentJson& c) { c.statItems["statItems"][1]["statValues"][0]["value"] = -100; },
         {kVehicles, "vehicles[0].statItem", "leaves MaxHealth at 0" + runStats}},
        {"car naming an unknown item",
         [](ContentJson& c) { c.vehicles["vehicles"][1]["statItem"] = "Tank"; },
         {kVehicles, "vehicles[1].statItem", "names no stat item"}},
        {"duplicate car id",
         [](ContentJson& c) { c.vehicles["vehicles"][1]["id"] = 1; },
         {kVehicles, "vehicles[1].id", "repeats an earlier id"}},
        {"car id 0",
         [](ContentJson& c) { c.vehicles["vehicles"][1]["id"] = 0; },
         {kVehicles, "vehicles[1].id", "must be from 1 to 1000"}},
        {"fractional id",
         [](ContentJson& c) { c.vehicles["vehicles"][1]["id"] = 2.5; },
         {kVehicles, "vehicles[1].id", "must be a 32-bit integer"}},
        {"price beyond 32 bits",
         [](ContentJson& c) { c.vehicles["vehicles"][1]["price"] = 3000000000u; },
         {kVehicles, "vehicles[1].price", "must be a 32-bit integer"}},
        {"negative price",
         [](ContentJson& c) { c.vehicles["vehicles"][1]["price"] = -5; },
         {kVehicles, "vehicles[1].price", "must be from 0 to 1000000000"}},
        {"missing unlock level",
         [](ContentJson& c) { c.vehicles["vehicles"][0].erase("unlockLevel"); },
         {kVehicles, "vehicles[0].unlockLevel", "is missing"}},
        {"unlock level that does not unlock it",
         [](ContentJson& c) { c.vehicles["vehicles"][1]["unlockLevel"] = 1; },
         {kVehicles, "vehicles[1].unlockLevel",
          "must be null or the vehicle's id - 2: winning level L unlocks vehicle L + 2"}},
        {"no slots",
         [](ContentJson& c) { c.vehicles["vehicles"][0]["slots"] = json::array(); },
         {kVehicles, "vehicles[0].slots", "must list at least one weapon slot"}},
        {"unknown slot type",
         [](ContentJson& c) { c.vehicles["vehicles"][0]["slots"][1] = "roof"; },
         {kVehicles, "vehicles[0].slots[1]", "names no weapon slot type"}},
        {"no car 1",
         [](ContentJson& c) { c.vehicles["vehicles"].erase(0); },
         {kVehicles, "vehicles", "names no vehicle 1, the car every player starts with"}},
        {"enemy of no known type",
         [](ContentJson& c) { c.enemies["enemies"][0]["type"] = "boss"; },
         {kEnemies, "enemies[0].type", "names no enemy type"}},
        {"enemy value of no known name",
         [](ContentJson& c) { c.enemies["enemies"][0]["values"]["health"] = 5; },
         {kEnemies, "enemies[0].values.health", "is not a known field"}},
        {"enemy that cannot be hurt to death",
         [](ContentJson& c) { c.enemies["enemies"][0]["values"]["maxHealth"] = 0; },
         {kEnemies, "enemies[0].values.maxHealth", "must be from 0.01 to 1E+07"}},
        {"enemy that never attacks again",
         [](ContentJson& c) { c.enemies["enemies"][0]["values"]["attackSpeed"] = 0; },
         {kEnemies, "enemies[0].values.attackSpeed", "must be from 0.01 to 100"}},
        {"enemy respawning inside its spawn ring",
         [](ContentJson& c) { c.enemies["enemies"][0]["values"]["respawnDistance"] = 90; },
         {kEnemies, "enemies[0].values", "needs respawnDistance above spawnDistance"}},
        {"enemy dropping what does not exist",
         [](ContentJson& c) { c.enemies["enemies"][1]["drop"] = "Chest"; },
         {kEnemies, "enemies[1].drop", "names no template"}},
        {"enemy id twice",
         [](ContentJson& c) { c.enemies["enemies"][1]["id"] = "Walker"; },
         {kEnemies, "enemies[1].id", "repeats an earlier id"}},
        {"animator without the attack",
         [](ContentJson& c) { c.enemies["animator"]["layers"].erase(1); },
         {kEnemies, "animator",
          "must hold the states Zombie_Walk on layer 0 and Zombie_Attack on layer 1 and the float parameter "
          "MovementSpeed"}},
        {"clearer without its flash",
         [](ContentJson& c) { c.enemies["clearer"]["animator"]["layers"][0]["states"][0]["name"] = "Flash"; },
         {kEnemies, "clearer.animator", "must hold the state ClearFlash"}},
        {"warning animator without its warning",
         [](ContentJson& c) { c.enemies["warningAnimator"]["layers"][0]["states"].erase(1); },
         {kEnemies, "warningAnimator", "must hold the state Warning"}},
        {"warning naming no sound",
         [](ContentJson& c) { c.enemies["warnings"][0]["sound"] = "tuba"; },
         {kEnemies, "warnings[0].sound", "names no sound"}},
        {"a sound the game plays left out",
         [](ContentJson& c) { c.sounds["sounds"].erase("skid"); },
         {ContentLoader::kSoundsFile, "", "must hold the sound \"skid\", which the game plays"}},
        {"sound of no known wave",
         [](ContentJson& c) { c.sounds["sounds"]["horn"]["layers"][0]["wave"] = "organ"; },
         {ContentLoader::kSoundsFile, "",
          "is not a sound set: /sounds/horn/layers/0/wave: must be one of sine, square, triangle, saw, "
          "noise"}},
        {"no warnings, which the level scene shows",
         [](ContentJson& c) { c.enemies["warnings"] = json::array(); },
         {kEnemies, "warnings", "must hold the warning MiniBossWarning, which the level scene shows"}},
        {"no end boss warning",
         [](ContentJson& c) { c.enemies["warnings"].erase(1); },
         {kEnemies, "warnings", "must hold the warning EndBossWarning, which the level scene shows"}},
        {"level id out of place",
         [](ContentJson& c) { c.levels["levels"][1]["id"] = 3; },
         {kLevels, "levels[1].id", "must equal the level's place in the list"}},
        {"level without slots",
         [](ContentJson& c) { c.levels["levels"][0]["timeSlots"] = json::array(); },
         {kLevels, "levels[0].timeSlots", "must list at least one time slot"}},
        {"slot with nothing to top up from",
         [](ContentJson& c) { c.levels["levels"][0]["timeSlots"][0]["enemyWaves"] = json::array(); },
         {kLevels, "levels[0].timeSlots[0].enemyWaves",
          "must not be empty: every slot tops up from its waves"}},
        {"top-up wave of no enemies",
         [](ContentJson& c) { c.levels["levels"][0]["timeSlots"][1]["enemyWaves"][0]["count"] = 0; },
         {kLevels, "levels[0].timeSlots[1].enemyWaves[0]", kNoDifficulty}},
        {"top-up wave of enemies that weigh nothing",
         [](ContentJson& c) {
             // The count of 1 is fine; it is Boss's difficulty of 0 that breaks the rule. The wave
             // is added after the valid Walker wave, so the error points to index 1.
             c.levels["levels"][0]["timeSlots"][1]["enemyWaves"].push_back({{"enemy", "Boss"}, {"count", 1}});
         },
         {kLevels, "levels[0].timeSlots[1].enemyWaves[1]", kNoDifficulty}},
        {"level that never brings its end boss",
         [](ContentJson& c) { c.levels["levels"][1]["timeSlots"][0]["enemyWaveForced"] = json::array(); },
         {kLevels, "levels[1].timeSlots", "must bring an end boss in one of its waves"}},
        {"difficulty keys out of order",
         [](ContentJson& c) {
             // Each key is a position and a value. Both values are within range, so only the step
             // back from 0.5 to 0.2 is wrong, and the later key is the one named.
             c.levels["levels"][0]["difficulty"]["keys"] = {{0.5, 1}, {0.2, 1}};
         },
         {kLevels, "levels[0].difficulty.keys[1]", "must come after the key before it"}},
        {"negative difficulty modifier",
         [](ContentJson& c) { c.levels["levels"][0]["difficultyModifier"] = -1; },
         {kLevels, "levels[0].difficultyModifier", "must be from 0 to 100000"}},
        {"a wave of ten million",
         [](ContentJson& c) { c.levels["levels"][0]["timeSlots"][1]["enemyWaves"][0]["count"] = 1e7; },
         {kLevels, "levels[0].timeSlots[1].enemyWaves[0].count", "must be from 0 to 1000"}},
        {"a horde of millions",
         [](ContentJson& c) {
             // A difficulty this small is still above 0, so it passes the rule for top-up waves
             // and gets as far as the limit on the horde.
             c.enemies["enemies"][0]["values"]["difficulty"] = 0.001;
             // 5000 is within the modifier's own range of 0 to 100000, but 5000 / 0.001 asks for
             // 5000000 Walkers against a limit of 10000. The untouched set asks for 150 / 1 = 150.
             c.levels["levels"][0]["difficultyModifier"] = 5000;
         },
         {kLevels, "levels[0].timeSlots[0].enemyWaves[0]",
          "asks for more than 10000 Walker alive at once (difficultyModifier over its difficulty); that many "
          "cannot be played"}},
        {"slot lasting forever",
         [](ContentJson& c) { c.levels["levels"][0]["waveDuration"] = 1e30; },
         {kLevels, "levels[0].waveDuration", "must be from 1 to 3600"}},
        {"difficulty beyond the whole horde",
         [](ContentJson& c) { c.levels["levels"][0]["difficulty"]["keys"][1][1] = 3; },
         {kLevels, "levels[0].difficulty.keys[1][1]", "must be from 0 to 1"}},
        {"zombie faster than sound",
         [](ContentJson& c) { c.enemies["enemies"][0]["values"]["movementSpeed"] = 1e18; },
         {kEnemies, "enemies[0].values.movementSpeed", "must be from 0 to 5000"}},
        {"stat value beyond any upgrade",
         [](ContentJson& c) { c.statItems["statItems"][1]["statValues"][0]["value"] = 1e30; },
         {kItems, "statItems[1].statValues[0].value", "must be from -100000 to 100000"}},
        {"wave naming no enemy",
         [](ContentJson& c) {
             // Replaces the whole list, so the unknown enemy is at index 0. The forced wave with
             // the boss stays, which keeps the end boss rule satisfied.
             c.levels["levels"][0]["timeSlots"][1]["enemyWaves"] = {{{"enemy", "Ghoul"}, {"count", 2}}};
         },
         {kLevels, "levels[0].timeSlots[1].enemyWaves[0].enemy", "names no enemy"}},
        {"no levels",
         [](ContentJson& c) { c.levels["levels"] = json::array(); },
         {kLevels, "levels", "must list at least one level"}},
        {"arrow colour that is no colour",
         [](ContentJson& c) { c.ui["directionArrow"]["color"] = "red"; },
         {ContentLoader::kInterfaceFile, "directionArrow.color", "must be a colour #RRGGBB or #RRGGBBAA"}},
        {"arrow whose far end is nearer than its near end",
         [](ContentJson& c) {
             // The near end of 10 is allowed, and the far end must then be at least 10.5, so 5 is
             // refused and the error names the second number.
             c.ui["directionArrow"]["gap"] = {10, 5};
         },
         {ContentLoader::kInterfaceFile, "directionArrow.gap[1]", "must be from 10.5 to 60"}},
        {"arrow that cannot disappear",
         [](ContentJson& c) { c.ui["directionArrow"]["animator"]["parameters"] = json::array(); },
         {ContentLoader::kInterfaceFile, "directionArrow.animator", "has no \"Disappear\" trigger"}},
    };
    for (const Case& c : cases) {
        // A new set for each case, so that one edit cannot carry over into the next.
        ContentJson content;
        c.breakIt(content);
        const ContentLoadResult result = ContentLoader::Load(content.Files());
        EXPECT_EQ(result.content, nullptr) << c.what;
        // Ends the whole test, not just this case, because the comparison below dereferences the
        // optional error. The name of the case is added to each check to show which one failed.
        ASSERT_TRUE(result.error.has_value()) << c.what;
        EXPECT_EQ(*result.error, c.expected) << c.what << ": got " << result.error->Message();
    }
}

TEST(ContentLoader, FilesThatAreMissingOrNoJson) {
    ContentFiles files = ContentJson().Files();
    files.erase(kItems);
    EXPECT_EQ(ContentLoader::Load(files).error, (ContentError{kItems, "", "is missing"}));

    // Starts again from a full set, since the item file was erased from the map above and its
    // absence would be an error too.
    files = ContentJson().Files();
    // The bracket opened at column 14 is met by a closing brace at column 15, which is the
    // position the parser reports.
    files[kVehicles] = "{\"vehicles\": [}";
    const auto error = ContentLoader::Load(files).error;
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, kVehicles);
    EXPECT_EQ(error->path, "");
    // Only the beginning is compared; the rest of the text comes from the JSON library.
    EXPECT_TRUE(error->rule.starts_with("is not valid JSON: parse error at line 1, column 15"))
        << error->rule;

    // With no folder at all, none of the files can be read, and the single error returned is the
    // one for sounds.json.
    const auto unread = ContentLoader::LoadFolder("/nonexistent-folder").error;
    ASSERT_TRUE(unread);
    EXPECT_EQ(unread->Message(), "sounds.json: cannot be read from /nonexistent-folder: does not exist");
}

TEST(ContentError, MessageNamesFilePathAndRule) {
    EXPECT_EQ((ContentError{"vehicles.json", "vehicles[2].statItem", "names no stat item"}).Message(),
              "vehicles.json: vehicles[2].statItem: names no stat item");
    // An empty path is dropped together with its separator, so the message has two parts instead
    // of three.
    EXPECT_EQ((ContentError{"stats.json", "", "is missing"}).Message(), "stats.json: is missing");
}
