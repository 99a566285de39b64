/*
 * Turns the authored JSON files into one linked GameContent, or into the first error and no
 * content. Load runs the kSteps table over a ContentLinker: each step takes one parsed file, fills
 * the shared content and resolves ids against records already there, and the first step that fails
 * ends the load. LoadFolder reads those files from disk, calls Load, then adds what the table
 * leaves out, from vehicle looks to map objectives. Several of those later loaders take the linked
 * content, so they have to follow Load.
 */
#include "game/content/ContentLoader.h"

#include "engine/audio/SoundBank.h"
#include "engine/text/NumberFormat.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/InterfaceTemplates.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelLoader.h"
#include "game/content/LotteryLoader.h"
#include "game/content/ObjectiveLoader.h"
#include "game/content/PickupTemplates.h"
#include "game/content/ScreenAnimations.h"
#include "game/content/ShopLoader.h"
#include "game/content/SkillLoader.h"
#include "game/content/TileSetLoader.h"
#include "game/content/VehicleTemplates.h"
#include "game/content/WeaponLoader.h"
#include "game/core/GameAudio.h"
#include "game/stats/StatController.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

namespace {

constexpr const char* kRepeatedId = "repeats an earlier id";
constexpr const char* kUnknownStatItem = "names no stat item";

// The position of the name in the array becomes the enumerator's value, so names must stand in
// enumerator order, counted from 0: the third name gives value 2. An unknown name is reported and
// yields E{} as a placeholder, which lets reading go on.
template <class E, std::size_t N>
E ReadEnum(const JsonReader& field, const std::array<std::string_view, N>& names, const char* rule) {
    const std::string name = field.String();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
        field.Fail(rule);
        return E{};
    }
    return static_cast<E>(found - names.begin());
}

// The pointer stays good while more records are added, since the catalogue holds each record in
// its own allocation. It is null after a failed lookup, so callers test it before use.
template <class T>
const T* FindRecord(const Catalogue<T>& catalogue, const JsonReader& field, const char* rule) {
    const T* found = catalogue.Find(field.String());
    if (!found) field.Fail(rule);
    return found;
}

// A repeated id is reported, yet the record is still added so that the caller has something to
// fill. Lookups keep finding the earlier one, and the reported error refuses the whole content
// anyway.
template <class T> T& AddRecord(Catalogue<T>& catalogue, const JsonReader& idField) {
    std::string id = idField.Id();
    if (catalogue.Find(id)) idField.Fail(kRepeatedId);
    return catalogue.Add(std::move(id));
}

// Links the files in order; each may refer to the records of the ones before.
class ContentLinker {
public:
    ContentLinker(GameContent& content, ContentErrors& errors) : content(content), errors(errors) {}

    // Runs first because later steps read sounds out of the bank. A set that cannot be built
    // leaves the bank null, and the reported failure stops Load before another step could use it.
    void LoadSounds(const JsonReader& root) {
        std::string error;
        content.sounds = engine::SoundBank::FromJson(root.Json(), error);
        if (!content.sounds) {
            root.Fail("is not a sound set: " + error);
            return;
        }
        // Names the game plays from code are checked here, so a missing one is refused at load
        // time and not met during play.
        for (const char* name : GameAudio::kGameSounds)
            if (!content.sounds->Has(name))
                root.Fail(std::string("must hold the sound \"") + name + "\", which the game plays");
    }

    void LoadStats(const JsonReader& root) {
        if (!root.Object({"stats"})) return;
        for (const JsonReader& entry : root.Field("stats").Items()) {
            if (!entry.Object({"id", "type", "displayName", "unit", "icon", "description"})) continue;
            Stat& stat = AddRecord(content.stats, entry.Field("id"));
            stat.Type = ReadEnum<StatType>(entry.Field("type"), kStatTypeNames, "names no stat type");
            stat.DisplayName = entry.Field("displayName").Id();
            stat.Unit = entry.Field("unit").String();
            stat.Icon = entry.Field("icon").String();
            stat.Description = entry.Field("description").String();
        }
    }

    // Serves both item files, which share one catalogue: an id used in the first may not come back
    // in the second.
    void LoadStatItems(const JsonReader& root) {
        if (!root.Object({"statItems"})) return;
        // An item may name a follow-up that stands further down the file, so these links wait
        // until every entry has been added. The item pointers survive the later additions because
        // records never move.
        std::vector<std::pair<StatItem*, JsonReader>> followUps;
        for (const JsonReader& entry : root.Field("statItems").Items()) {
            if (!entry.Object({"id", "displayName", "identifierBase", "icon", "rarity", "unique",
                               "followUpItem", "statValues"}))
                continue;
            JsonReader id = entry.Field("id");
            StatItem& item = AddRecord(content.statItems, id);
            item.DisplayName = entry.Field("displayName").Id();
            const auto base = entry.OptionalField("identifierBase");
            // Without an authored base the item's own id serves, so an item "armor" has the base
            // "armor".
            item.IdentifierBase = base ? base->Id() : id.String();
            const auto icon = entry.OptionalField("icon");
            item.Icon = icon ? icon->String() : std::string();
            const auto rarity = entry.OptionalField("rarity");
            item.Rarity =
                rarity ? ReadEnum<Rarity>(*rarity, kRarityNames, "names no rarity") : Rarity::common;
            const auto unique = entry.OptionalField("unique");
            item.Unique = unique && unique->Bool();
            if (auto followUp = entry.OptionalField("followUpItem")) followUps.emplace_back(&item, *followUp);
            for (const JsonReader& value : entry.Field("statValues").Items()) {
                item.StatValues.push_back(ReadStatValue(value));
            }
        }
        // The lookup sees this file's items and those of files linked earlier. An item in the
        // first file therefore cannot name a follow-up from the second.
        for (auto& [item, field] : followUps)
            item->FollowUpItem = FindRecord(content.statItems, field, kUnknownStatItem);
    }

    void LoadVehicles(const JsonReader& root) {
        if (!root.Object({"defaultVehicleStats", "vehicles"})) return;
        const JsonReader defaults = root.Field("defaultVehicleStats");
        content.defaultVehicleStats = FindRecord(content.statItems, defaults, kUnknownStatItem);
        // The defaults must hold up alone here; LoadVehicle repeats the check with each vehicle's
        // own item added.
        if (content.defaultVehicleStats) CheckRunStats(defaults, {content.defaultVehicleStats});
        const JsonReader list = root.Field("vehicles");
        for (const JsonReader& entry : list.Items())
            LoadVehicle(entry);
        // Asked only when nothing has failed yet, so the complaint about vehicle 1 never hides
        // behind or stems from an earlier error.
        if (!errors.Failed() && !content.vehicles.Find(1)) {
            list.Fail("names no vehicle 1, the car every player starts with");
        }
    }

    void LoadEnemies(const JsonReader& root) { EnemyTemplates::Load(root, content, errors); }

    void LoadLevels(const JsonReader& root) { LevelLoader::Load(root, content, errors); }

    void LoadInterface(const JsonReader& root) { InterfaceTemplates::Load(root, content, errors); }

    void LoadPickups(const JsonReader& root) { PickupTemplates::Load(root, content, errors); }

private:
    // Hands back a default StatValue when the entry is malformed or its stat unknown, so the
    // item's list never holds a null pointer.
    StatValuePtr ReadStatValue(const JsonReader& entry) {
        if (!entry.Object({"stat", "value"})) return std::make_shared<const StatValue>();
        const Stat* stat = FindRecord(content.stats, entry.Field("stat"), "names no stat");
        // Points, or percent for the percentage stats: a hundred thousand is far past any upgrade.
        const float value = entry.Field("value").Number(-100000.0f, 100000.0f);
        return stat ? std::make_shared<const StatValue>(*stat, value) : std::make_shared<const StatValue>();
    }

    void LoadVehicle(const JsonReader& entry) {
        if (!entry.Object(
                {"id", "name", "model", "statItem", "starterWeapon", "price", "unlockLevel", "slots"}))
            return;
        const JsonReader id = entry.Field("id");
        const int vehicleId = id.Int(1, 1000);
        // The lookup comes before the append, so a vehicle cannot collide with itself.
        if (content.vehicles.Find(vehicleId)) id.Fail(kRepeatedId);
        Vehicle& vehicle = content.vehicles.Vehicles.emplace_back();
        vehicle.ID = vehicleId;
        vehicle.Name = entry.Field("name").Id();
        vehicle.Model = entry.Field("model").Id();
        const JsonReader item = entry.Field("statItem");
        vehicle.VehicleStatsItem = FindRecord(content.statItems, item, kUnknownStatItem);
        // Either pointer is null if its lookup failed, and the sum needs both items.
        if (vehicle.VehicleStatsItem && content.defaultVehicleStats) {
            CheckRunStats(item, {content.defaultVehicleStats, vehicle.VehicleStatsItem});
        }
        // Weapons are loaded only after Load has finished, so the id is stored as a number and not
        // looked up here.
        vehicle.StarterWeaponId = entry.Field("starterWeapon").Int();
        const JsonReader price = entry.Field("price");
        vehicle.Price = price.Int(0, 1000000000);
        const JsonReader unlockLevel = entry.Field("unlockLevel");
        if (!unlockLevel.IsNull()) {
            vehicle.UnlockLevel = unlockLevel.Int();
            // Vehicle 5 has to carry 3, because winning level 3 unlocks it; 4 would be refused.
            // With null the vehicle keeps no unlock level.
            if (*vehicle.UnlockLevel != vehicleId - 2) {
                unlockLevel.Fail(
                    "must be null or the vehicle's id - 2: winning level L unlocks vehicle L + 2");
            }
        }
        const JsonReader slots = entry.Field("slots");
        for (const JsonReader& slot : slots.Items()) {
            vehicle.SlotLayout.push_back(
                ReadEnum<WeaponSlotType>(slot, kWeaponSlotTypeNames, "names no weapon slot type"));
        }
        if (vehicle.SlotLayout.empty()) slots.Fail("must list at least one weapon slot");
    }

    // A run reads MaxHealth and the percentage stats as factors: none of them may sum to 0 or less.
    void CheckRunStats(const JsonReader& field, std::initializer_list<const StatItem*> sources) const {
        // After an error some items may hold placeholder values, and a sum over them would report
        // a fault that is not in the file.
        if (errors.Failed()) return;
        // A fresh controller for each check adds up just the given items, the same way stats are
        // read through it elsewhere in this check.
        StatController sums;
        for (const StatItem* source : sources)
            sums.AddStatData(*source);
        for (std::size_t i = 0; i < kStatTypeNames.size(); ++i) {
            const auto type = static_cast<StatType>(i);
            if (type != StatType::MaxHealth && !IsPercentage(type)) continue;
            const float sum = sums.GetStatValue(type);
            // Exactly 0 is refused too, since these stats act as factors. The first stat that
            // falls short ends the check.
            if (sum > 0.0f) continue;
            field.Fail("leaves " + std::string(kStatTypeNames[i]) + " at " +
                       engine::NumberFormat::General(sum) +
                       "; MaxHealth and every percentage stat must sum above 0");
            return;
        }
    }

    // Shared by all steps: each writes its records here and reads those of the steps before it.
    GameContent& content;
    ContentErrors& errors;
};

// Reports a file absent from the map as an error with an empty path, meaning the whole file. The
// caller sees an empty optional and has to ask the errors for the reason.
std::optional<nlohmann::json> Parse(const ContentFiles& files, const std::string& file,
                                    ContentErrors& errors) {
    const auto found = files.find(file);
    if (found == files.end()) {
        errors.Report(ContentError{file, "", "is missing"});
        return std::nullopt;
    }
    return ParseContent(found->second, file, errors);
}

// The files in the order they are linked.
using LinkStep = void (ContentLinker::*)(const JsonReader&);
// Order matters. Items look up stats, vehicles look up items from both item files, and enemies
// look up sounds and the templates their drops name. A step moved above what it looks up would
// refuse valid names or find nothing loaded.
const std::pair<const char*, LinkStep> kSteps[] = {
    {ContentLoader::kSoundsFile, &ContentLinker::LoadSounds},
    {ContentLoader::kStatsFile, &ContentLinker::LoadStats},
    {ContentLoader::kStatItemsFile, &ContentLinker::LoadStatItems},
    {ContentLoader::kUpgradeItemsFile, &ContentLinker::LoadStatItems},
    {ContentLoader::kVehiclesFile, &ContentLinker::LoadVehicles},
    {ContentLoader::kInterfaceFile, &ContentLinker::LoadInterface},
    {ContentLoader::kPickupsFile, &ContentLinker::LoadPickups},
    {ContentLoader::kEnemiesFile, &ContentLinker::LoadEnemies},
    {ContentLoader::kLevelsFile, &ContentLinker::LoadLevels},
};

// The ground of each level and the map objectives.
// The skill tree and the shop's offers.
ContentLoadResult LoadGarage(const std::filesystem::path& dataFolder, ContentLoadResult result) {
    SkillsLoadResult skills = SkillLoader::LoadFile(dataFolder, *result.content);
    // The result was passed in by value, so returning a new one here also frees the partly filled
    // content.
    if (!skills.skills) return ContentLoadResult{nullptr, skills.error};
    result.content->skills = std::move(skills.skills);
    ShopLoadResult shop = ShopLoader::LoadFile(dataFolder);
    if (!shop.shop) return ContentLoadResult{nullptr, shop.error};
    result.content->shop = *shop.shop;
    return result;
}

ContentLoadResult LoadWorld(const std::filesystem::path& dataFolder, ContentLoadResult result) {
    // Takes the number of levels, so the levels must be linked before this runs.
    TileSetsLoadResult ground = TileSetLoader::LoadFile(dataFolder, result.content->levels.size());
    if (!ground.tileSets) return ContentLoadResult{nullptr, ground.error};
    result.content->tileSets = std::move(ground.tileSets);
    ObjectivesLoadResult objectives = ObjectiveLoader::LoadFile(dataFolder);
    if (!objectives.objectives) return ContentLoadResult{nullptr, objectives.error};
    result.content->objectives = std::move(objectives.objectives);
    return result;
}

} // namespace

// Fills only what the table's steps produce. Weapons, lottery, skills, shop, vehicle looks,
// screens, tile sets and objectives are left to LoadFolder.
ContentLoadResult ContentLoader::Load(const ContentFiles& files) {
    auto content = std::make_unique<GameContent>();
    ContentErrors errors;
    ContentLinker linker(*content, errors);
    for (const auto& [file, step] : kSteps) {
        const std::optional<nlohmann::json> document = Parse(files, file, errors);
        // The parsed document lives for one turn of the loop, so a step must copy whatever it
        // keeps and may not hold on to a reader.
        if (document) (linker.*step)(JsonReader(*document, file, "", errors));
        // Stopping after each file keeps later steps from linking against half-read records.
        if (errors.Failed()) return ContentLoadResult{nullptr, errors.First()};
    }
    return ContentLoadResult{std::move(content), std::nullopt};
}

// Reads every file of the table before linking any, so an unreadable last file is reported ahead
// of a broken rule in the first. After that each loader adds its part to the same content, and any
// failure gives back an error without content.
ContentLoadResult ContentLoader::LoadFolder(const std::filesystem::path& dataFolder) {
    ContentFiles files;
    for (const auto& step : kSteps) {
        ContentErrors errors;
        std::optional<std::string> text = ReadContentFile(dataFolder, step.first, errors);
        if (!text) return ContentLoadResult{nullptr, errors.First()};
        files.emplace(step.first, std::move(*text));
    }
    ContentLoadResult result = Load(files);
    if (!result.content) return result;
    VehicleModelsLoadResult looks = LoadVehicleModelsFile(dataFolder, result.content->vehicles);
    if (!looks.models) return ContentLoadResult{nullptr, looks.error};
    result.content->vehicleModels = std::move(looks.models);
    // Both template sets are built from the vehicles and their looks, so they wait until the looks
    // are stored in the content.
    AddVehicleTemplates(result.content->templates, result.content->vehicles, *result.content->vehicleModels,
                        VehicleSounds::From(*result.content->sounds));
    AddGarageVehicleTemplates(result.content->templates, result.content->vehicles,
                              *result.content->vehicleModels);
    WeaponsLoadResult arms = WeaponLoader::LoadFile(dataFolder, *result.content);
    if (!arms.weapons) return ContentLoadResult{nullptr, arms.error};
    result.content->weapons = std::move(arms.weapons);
    LotteryLoadResult choices = LotteryLoader::LoadFile(dataFolder, *result.content);
    if (!choices.lottery) return ContentLoadResult{nullptr, choices.error};
    result.content->lottery = std::move(choices.lottery);
    // The content moves into the helper and comes back, or comes back null with the error, hence
    // the test before it is used again.
    result = LoadGarage(dataFolder, std::move(result));
    if (!result.content) return result;
    ScreenAnimationsLoadResult screens = LoadScreenAnimationsFile(dataFolder);
    if (!screens.animations) return ContentLoadResult{nullptr, screens.error};
    result.content->screens = std::move(screens.animations);
    return LoadWorld(dataFolder, std::move(result));
}

} // namespace game
