#include "game/content/LevelLoader.h"

#include "game/content/CurveReader.h"
#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <algorithm>

namespace game {

namespace {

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
        Level& level = content.levels.emplace_back();
        const JsonReader id = entry.Field("id");
        level.Id = id.Int();
        if (level.Id != static_cast<int>(content.levels.size()) - 1)
            id.Fail("must equal the level's place in the list");
        level.DisplayName = entry.Field("displayName").Id();
        level.Difficulty = ReadCurve(entry.Field("difficulty"));
        if (const auto modifier = entry.OptionalField("difficultyModifier")) {
            level.DifficultyModifier = modifier->Number();
            if (level.DifficultyModifier < 0.0f) modifier->Fail("must not be negative");
        }
        const JsonReader duration = entry.Field("waveDuration");
        level.WaveDuration = duration.Number();
        if (!(level.WaveDuration > 0.0f)) duration.Fail("must be above 0 seconds");
        const JsonReader slots = entry.Field("timeSlots");
        for (const JsonReader& slot : slots.Items())
            ReadSlot(slot, level);
        if (level.LevelTimeSlots.empty()) slots.Fail("must list at least one time slot");
        if (!errors.Failed() && !bringsEndBoss) slots.Fail("must bring an end boss in one of its waves");
        bringsEndBoss = false;
    }

    void ReadSlot(const JsonReader& slot, Level& level) {
        if (!slot.Object({"enemyWaves", "enemyWaveForced"})) return;
        LevelTimeSlot& timeSlot = level.LevelTimeSlots.emplace_back();
        const JsonReader waves = slot.Field("enemyWaves");
        for (const JsonReader& wave : waves.Items())
            timeSlot.EnemyWaves.push_back(ReadWave(wave, true));
        if (timeSlot.EnemyWaves.empty()) waves.Fail("must not be empty: every slot tops up from its waves");
        for (const JsonReader& wave : slot.Field("enemyWaveForced").Items())
            timeSlot.EnemyWaveForced.push_back(ReadWave(wave, false));
    }

    EnemyWave ReadWave(const JsonReader& entry, bool topsUp) {
        EnemyWave wave;
        if (!entry.Object({"enemy", "count"})) return wave;
        const JsonReader enemy = entry.Field("enemy");
        const EnemyModel* kind = content.enemies.Find(enemy.Id());
        if (kind)
            wave.EnemyType = *content.templates.Find(enemy.String());
        else
            enemy.Fail("names no enemy");
        const JsonReader count = entry.Field("count");
        wave.Count = count.Number();
        if (!kind) return wave;
        if (topsUp && (wave.Count <= 0.0f || kind->Value(&Enemy::difficulty) <= 0.0f))
            entry.Fail("adds no difficulty: a top-up wave needs a count above 0 of an enemy with difficulty "
                       "above 0");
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
