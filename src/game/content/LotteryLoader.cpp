/*
 * Builds the LotteryContent of the choice screens from JSON and hands it over only if no fault was
 * reported. LoadFile fetches the text and passes it to Load, which parses it and lets a
 * LotteryReader fill the level-up, weapon and card parts and the screen animator in turn. Names
 * and ids are resolved against content, so its stat items, weapons, levels and sounds must be
 * loaded first. The result keeps plain pointers to those stat items and weapons, so content must
 * outlive it and must not move them.
 */
#include "game/content/LotteryLoader.h"

#include "engine/text/NumberFormat.h"
#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"
#include "game/content/SoundNames.h"
#include "game/lottery/Lottery.h"
#include "game/lottery/LotteryItemDisplay.h"
#include "game/lottery/Rarity.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kMaxDelay = 10.0f;
constexpr int kMaxFtueDelay = 100;
// Adding five floats can land a little above 100, so a row summing to 100.005 still passes while
// 100.02 is refused.
constexpr float kRowTolerance = 0.01f;

// Writes straight into out and returns no verdict: faults go to the ContentErrors behind the
// JsonReader, and Load looks there once Read is done. Both references must outlive the reader,
// which Load ensures by using it within one statement.
class LotteryReader {
public:
    LotteryReader(LotteryContent& out, const GameContent& content) : out(out), content(content) {}

    void Read(const JsonReader& root) {
        if (!root.Object({"levelUpLottery", "weaponLottery", "cards", "screenAnimator"})) return;
        ReadLevelUp(root.Field("levelUpLottery"));
        ReadWeapons(root.Field("weaponLottery"));
        ReadCards(root.Field("cards"));
        // The screen must have both its open and its close state, and some state must call the
        // function that resumes play, or the game would stay paused behind the screen.
        out.screenAnimator =
            ReadAnimator(root.Field("screenAnimator"), {Lottery::OpenState, Lottery::CloseState},
                         Lottery::UnpauseFunction);
    }

private:
    void ReadLevelUp(const JsonReader& entry) {
        if (!entry.Object({"openingDelay", "ftueDelay", "rarities", "basePool", "extension1", "extension2",
                           "claimSound"}))
            return;
        LotteryContent::LevelUp& l = out.levelUp;
        l.claimSound = Sound(entry.Field("claimSound"));
        l.openingDelay = entry.Field("openingDelay").Number(0.0f, kMaxDelay);
        l.ftueDelay = entry.Field("ftueDelay").Int(0, kMaxFtueDelay);
        ReadRarities(entry.Field("rarities"));
        l.basePool = ReadItems(entry.Field("basePool"));
        // Only the base pool has to offer something; the two extensions may stay empty.
        if (l.basePool.empty()) entry.Field("basePool").Fail("must list at least one stat item");
        l.extension1 = ReadItems(entry.Field("extension1"));
        l.extension2 = ReadItems(entry.Field("extension2"));
    }

    // Six columns of 30 rows; in each row the first five leave room for nothing above 100.
    void ReadRarities(const JsonReader& field) {
        if (!field.Object({"common", "uncommon", "rare", "epic", "legendary", "unique"})) return;
        bool complete = true;
        // The place of a name in kRarityNames is also the index of its column in rarities, so
        // reordering the names would move the odds to other rarities.
        for (std::size_t r = 0; r < kRarityNames.size(); ++r) {
            const JsonReader column = field.Field(kRarityNames[r]);
            for (const JsonReader& row : column.Items())
                out.levelUp.rarities[r].push_back(row.Number(0.0f, 100.0f));
            // A column of the wrong length is reported, and the loop still goes on to the others,
            // so one pass checks all the lengths.
            if (out.levelUp.rarities[r].size() == static_cast<std::size_t>(Lottery::rarityRows)) continue;
            column.Fail("must hold 30 rows, one per player level from 1 to 30");
            complete = false;
        }
        // Skipped unless all columns are full, because the sum below indexes every row and would
        // run past the end of a short column.
        for (int row = 0; row < Lottery::rarityRows && complete; ++row) {
            float sum = 0.0f;
            // Stops one short of the end to leave out unique, the last column. A row of 60, 25,
            // 10, 4 and 1 sums to 100 and passes whatever unique holds.
            for (std::size_t r = 0; r + 1 < kRarityNames.size(); ++r)
                sum += out.levelUp.rarities[r][static_cast<std::size_t>(row)];
            if (sum > 100.0f + kRowTolerance)
                field.Fail("row " + std::to_string(row) + " gives " + engine::NumberFormat::General(sum) +
                           " percent before unique; at most 100");
        }
    }

    // Resolves ids to stat items in the order listed, keeping duplicates. An id that fails is
    // reported and left out, so the result holds no null pointers but may be shorter than the
    // list.
    std::vector<const StatItem*> ReadItems(const JsonReader& list) {
        std::vector<const StatItem*> items;
        for (const JsonReader& id : list.Items()) {
            const StatItem* item = content.statItems.Find(id.String());
            if (!item)
                id.Fail("names no stat item");
            else if (item->StatValues.empty())
                id.Fail("names a stat item without stat values");
            else
                items.push_back(item);
        }
        return items;
    }

    // Pools are matched to levels by position alone: the first pool belongs to level 0, the second
    // to level 1, and so on.
    void ReadWeapons(const JsonReader& entry) {
        if (!entry.Object({"openingDelay", "ftueDelay", "pools"})) return;
        LotteryContent::WeaponChoice& w = out.weapons;
        w.openingDelay = entry.Field("openingDelay").Number(0.0f, kMaxDelay);
        w.ftueDelay = entry.Field("ftueDelay").Int(0, kMaxFtueDelay);
        const JsonReader pools = entry.Field("pools");
        for (const JsonReader& pool : pools.Items()) {
            // The new pool is filled through this reference, which the next emplace_back may
            // invalidate; it is not used beyond its own turn of the loop.
            std::vector<const Weapon*>& weapons = w.pools.emplace_back();
            for (const JsonReader& id : pool.Items()) {
                // With no weapons loaded the lookup gives null, so every id is reported as naming
                // no weapon instead of a null pointer being followed.
                const Weapon* weapon = content.weapons ? content.weapons->Find(id.Int()) : nullptr;
                if (!weapon)
                    id.Fail("names no weapon");
                else
                    weapons.push_back(weapon);
            }
        }
        // Compares with the levels already in content, so levels have to be loaded before the
        // lottery. Three levels need exactly three pools; a spare one is refused too.
        if (w.pools.size() != content.levels.size())
            pools.Fail("must hold one weapon pool per level (" + std::to_string(content.levels.size()) + ")");
    }

    void ReadCards(const JsonReader& entry) {
        if (!entry.Object({"frames", "backgrounds", "weaponBackground", "animator", "appearSound"})) return;
        out.cards.appearSound = Sound(entry.Field("appearSound"));
        out.cards.frames = ReadColours(entry.Field("frames"));
        out.cards.backgrounds = ReadColours(entry.Field("backgrounds"));
        out.cards.weaponBackground = entry.Field("weaponBackground").HexColor();
        // Cards pass no function, so only the three states are asked for.
        out.cards.animator = ReadAnimator(entry.Field("animator"),
                                          {LotteryItemDisplay::AppearState, LotteryItemDisplay::SelectState,
                                           LotteryItemDisplay::DisappearState},
                                          nullptr);
    }

    // Without loaded sounds the field is a fault and an empty clip is returned; the fault makes
    // Load refuse the whole document, so that clip does not reach a screen.
    engine::AudioClip Sound(const JsonReader& field) const {
        if (content.sounds) return ReadSoundName(field, *content.sounds);
        field.Fail("names a sound, but no sounds are loaded");
        return {};
    }

    static std::vector<engine::Color> ReadColours(const JsonReader& list) {
        std::vector<engine::Color> colours;
        for (const JsonReader& colour : list.Items())
            colours.push_back(colour.HexColor());
        // The colours are picked by rarity, so a shorter list would leave the highest rarities
        // without one.
        if (colours.size() != kRarityNames.size()) list.Fail("must hold one colour per rarity (6)");
        return colours;
    }

    // An animator with the named states; with a function, some state must call it.
    std::shared_ptr<const engine::AnimatorController> ReadAnimator(const JsonReader& field,
                                                                   std::initializer_list<const char*> states,
                                                                   const char* function) const {
        std::string error;
        auto controller = engine::AnimatorController::FromJson(field.Json(), error);
        if (!controller) {
            field.Fail("is not an animator: " + error);
            return nullptr;
        }
        // Each missing state is reported by itself. The controller is still returned, and it is
        // the recorded fault that makes Load drop it.
        for (const char* state : states)
            if (!HasState(*controller, state)) field.Fail("has no \"" + std::string(state) + "\" state");
        if (function && !CallsFunction(*controller, function))
            field.Fail("never calls \"" + std::string(function) + "\", so play would not resume");
        return std::make_shared<const engine::AnimatorController>(std::move(*controller));
    }

    // The state may sit in any layer; the name has to match exactly, including case.
    static bool HasState(const engine::AnimatorController& controller, const std::string& name) {
        return std::any_of(
            controller.layers.begin(), controller.layers.end(), [&](const engine::AnimatorLayer& l) {
                return std::any_of(l.states.begin(), l.states.end(),
                                   [&](const engine::AnimatorState& s) { return s.name == name; });
            });
    }

    // Looks through the events of every state in every layer. It proves that a call exists
    // somewhere, not that the state holding it is ever entered.
    static bool CallsFunction(const engine::AnimatorController& controller, const std::string& function) {
        for (const engine::AnimatorLayer& layer : controller.layers)
            for (const engine::AnimatorState& state : layer.states)
                for (const engine::AnimatorEvent& event : state.events)
                    if (event.function == function) return true;
        return false;
    }

    LotteryContent& out;
    const GameContent& content;
};

} // namespace

// All or nothing: the content is built apart from the result, and a single fault gives a null
// lottery with the first error. On success the error is empty, so a caller can test either member.
LotteryLoadResult LotteryLoader::Load(const std::string& json, const GameContent& content) {
    ContentErrors errors;
    const std::optional<nlohmann::json> document = ParseContent(json, kFile, errors);
    if (!document) return LotteryLoadResult{nullptr, errors.First()};
    auto lottery = std::make_unique<LotteryContent>();
    // The JsonReader is given both document and errors, so the two locals have to live until
    // reading is over.
    LotteryReader(*lottery, content).Read(JsonReader(*document, kFile, "", errors));
    if (errors.Failed()) return LotteryLoadResult{nullptr, errors.First()};
    return LotteryLoadResult{std::move(lottery), std::nullopt};
}

LotteryLoadResult LotteryLoader::LoadFile(const std::filesystem::path& dataFolder,
                                          const GameContent& content) {
    // Holds only a failure to read the file; parsing and checking start with a fresh set of errors
    // inside Load.
    ContentErrors errors;
    const std::optional<std::string> text = ReadContentFile(dataFolder, kFile, errors);
    if (!text) return LotteryLoadResult{nullptr, errors.First()};
    return Load(*text, content);
}

} // namespace game
