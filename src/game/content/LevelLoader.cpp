/*
 * Turns the parsed level list into Level entries appended to content.levels. One LevelReader walks
 * the root: ReadLevel takes an entry, ReadSlot one of its time slots and ReadWave a single wave,
 * and they append as they go, so a refused document leaves partly filled levels in content. Enemy
 * kinds and their templates are looked up in content, so both must be filled beforehand. Reading
 * goes on after a fault, and bringsEndBoss carries a finding from ReadWave back up to ReadLevel.
 */
#include "game/content/LevelLoader.h"

#include "game/content/CurveReader.h"
#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <algorithm>

namespace game {

namespace {

// The horde a level may ask for: what the spawner tops up to (the modifier times the curve, at
// most 1) over the difficulty of one enemy is how many are alive at once.
constexpr float kHighestDifficultyModifier = 100000.0f;
// A modifier of 20000 over an enemy difficulty of 2 gives exactly 10000 and passes; over a
// difficulty of 1 it gives 20000 and is refused.
constexpr float kMostAlive = 10000.0f;
constexpr float kMostInAWave = 1000.0f;

class LevelReader {
public:
    LevelReader(GameContent& content, const ContentErrors& errors) : content(content), errors(errors) {}

    void Read(const JsonReader& root) {
        if (!root.Object({"levels"})) return;
        const JsonReader list = root.Field("levels");
        for (const JsonReader& entry : list.Items())
            ReadLevel(entry);
        if (!errors.Failed() && content.levels.empty()) list.Fail("must list at least one level");
    }

private:
    void ReadLevel(const JsonReader& entry) {
        if (!entry.Object(
                {"id", "displayName", "difficulty", "difficultyModifier", "waveDuration", "timeSlots"}))
            return;
        // Appended before it is checked, so the place of this level is size() - 1. The reference
        // stays good because nothing else joins content.levels until this level is read.
        Level& level = content.levels.emplace_back();
        const JsonReader id = entry.Field("id");
        level.Id = id.Int();
        // For the third entry the list already holds three levels, so its id must be 2.
        if (level.Id != static_cast<int>(content.levels.size()) - 1)
            id.Fail("must equal the level's place in the list");
        level.DisplayName = entry.Field("displayName").Id();
        // The horde's strength over the level, a share of the difficulty modifier.
        level.Difficulty = ReadCurve(entry.Field("difficulty"), 1.0f);
        // Has to be read before the time slots: ReadWave divides this modifier by the enemy's
        // difficulty to bound the horde.
        if (const auto modifier = entry.OptionalField("difficultyModifier"))
            level.DifficultyModifier = modifier->Number(0.0f, kHighestDifficultyModifier);
        // Seconds a time slot lasts.
        level.WaveDuration = entry.Field("waveDuration").Number(1.0f, 3600.0f);
        const JsonReader slots = entry.Field("timeSlots");
        for (const JsonReader& slot : slots.Items())
            ReadSlot(slot, level);
        if (level.LevelTimeSlots.empty()) slots.Fail("must list at least one time slot");
        // Asked only while nothing has failed, since an earlier fault, such as an unknown enemy
        // name, may be the very reason no boss was found.
        if (!errors.Failed() && !bringsEndBoss) slots.Fail("must bring an end boss in one of its waves");
        // Cleared for the next level, or one boss would satisfy every level after it.
        bringsEndBoss = false;
    }

    void ReadSlot(const JsonReader& slot, Level& level) {
        if (!slot.Object({"enemyWaves", "enemyWaveForced"})) return;
        LevelTimeSlot& timeSlot = level.LevelTimeSlots.emplace_back();
        const JsonReader waves = slot.Field("enemyWaves");
        for (const JsonReader& wave : waves.Items())
            timeSlot.EnemyWaves.push_back(ReadWave(wave, true, level));
        if (timeSlot.EnemyWaves.empty()) waves.Fail("must not be empty: every slot tops up from its waves");
        for (const JsonReader& wave : slot.Field("enemyWaveForced").Items())
            timeSlot.EnemyWaveForced.push_back(ReadWave(wave, false, level));
    }

    EnemyWave ReadWave(const JsonReader& entry, bool topsUp, const Level& level) {
        EnemyWave wave;
        if (!entry.Object({"enemy", "count"})) return wave;
        const JsonReader enemy = entry.Field("enemy");
        const EnemyModel* kind = content.enemies.Find(enemy.Id());
        if (kind)
            wave.EnemyType = *content.templates.Find(enemy.String());
        else
            enemy.Fail("names no enemy");
        wave.Count = entry.Field("count").Number(0.0f, kMostInAWave);
        if (!kind) return wave;
        if (topsUp && (wave.Count <= 0.0f || kind->Value(&Enemy::difficulty) <= 0.0f))
            entry.Fail("adds no difficulty: a top-up wave needs a count above 0 of an enemy with difficulty "
                       "above 0");
        // The floor of 1e-6 keeps a difficulty of 0 from dividing by zero; such a wave has already
        // been refused just above.
        if (topsUp &&
            level.DifficultyModifier / std::max(kind->Value(&Enemy::difficulty), 1e-6f) > kMostAlive)
            entry.Fail("asks for more than " + std::to_string(static_cast<int>(kMostAlive)) + " " +
                       enemy.String() +
                       " alive at once (difficultyModifier over its difficulty); that many cannot be played");
        // Forced waves count here as well as top-up waves, but a wave with a count of 0 brings
        // nobody.
        if (wave.Count > 0.0f && kind->type == EnemyType::endBoss) bringsEndBoss = true;
        return wave;
    }

    GameContent& content;
    const ContentErrors& errors;
    bool bringsEndBoss = false;
};

} // namespace

void LevelLoader::Load(const JsonReader& root, GameContent& content, const ContentErrors& errors) {
    LevelReader(content, errors).Read(root);
}

} // namespace game
