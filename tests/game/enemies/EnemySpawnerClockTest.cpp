/*
 * Steps an EnemySpawner through 400 seconds and compares its timer label with the expected text at
 * chosen moments. The level has slots but no waves, since only the clock matters here.
 */
#include "engine/core/World.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemySpawner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

game::Level SixSlotLevel() {
    game::Level level;
    level.LevelTimeSlots.resize(6);
    return level;
}

} // namespace

// With six slots of 60 s the clock runs 00:00 to 04:59 and then reads "Survive!", where it stays.
TEST(EnemySpawnerClock, LabelRunsToTheLastSlotThenSurvive) {
    engine::World world;
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("InGame");
    engine::Text* label = engine::DefaultControls::CreateText("Timer", &canvas->transform(), "");
    game::EnemySpawner* spawner = nullptr;
    {
        engine::BuildScope scope(world);
        spawner = world.CreateGameObject("EnemySpawner")->AddComponent<game::EnemySpawner>();
        spawner->Levels = {SixSlotLevel()};
        spawner->timerDisplay = label;
    }
    // Read before the first tick, although the label was created empty: Levels and timerDisplay
    // are therefore set inside the build scope above.
    EXPECT_EQ(label->text, "00:00");

    struct Reading {
        float at;
        const char* label;
    };
    const Reading readings[] = {{1.0f, "00:01"},   {59.5f, "00:59"},     {61.0f, "01:01"},
                                {299.5f, "04:59"}, {300.5f, "Survive!"}, {400.0f, "Survive!"}};
    float now = 0.0f;
    for (const Reading& r : readings) {
        // The small allowance stops a float sum that lands just short of the mark from costing one
        // more tick.
        while (now < r.at - 1e-3f) {
            world.Tick(0.1f);
            now += 0.1f;
        }
        EXPECT_EQ(label->text, r.label) << r.at;
    }
    // Five slot lengths of 60 s lead to the start of the sixth slot, and there the timer halts,
    // though 400 s have passed.
    EXPECT_FLOAT_EQ(spawner->Timer(), 300.0f);
}
