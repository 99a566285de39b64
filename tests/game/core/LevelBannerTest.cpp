/*
 * Checks that the banner shows the name of the level chosen in the level data and hides itself
 * after three seconds of gameplay, not counting paused time. The fixture sets the level and the
 * names before the first tick, and Play moves the world on in 0.02-second frames.
 */
#include "game/core/LevelBanner.h"

#include "engine/ui/Text.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/NimboGameStateManager.h"
#include "game/services/AnalyticsFixture.h"

using game::GameState;
using game::LevelBanner;

namespace {

class LevelBannerTest : public AnalyticsFixture {
protected:
    LevelBannerTest() {
        // Level index 1 picks the second name, Bone Yard.
        Create<game::LevelDataHolder>("LevelData")->SetLevelData(1, 0, 1);
        banner->levelNames = {"Ash Town", "Bone Yard"};
        banner->title = world.CreateGameObject("Title", &banner->transform())->AddComponent<engine::Text>();
    }
    void Play(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 1.9 seconds is 95 frames even if the float
        // product falls just short.
        for (int frame = 0; frame < static_cast<int>(seconds * 50.0f + 0.5f); ++frame)
            world.Tick(0.02f);
    }

    game::NimboGameStateManager* states = Create<game::NimboGameStateManager>("GameState");
    LevelBanner* banner = Create<LevelBanner>("LevelBanner");
};

} // namespace

TEST_F(LevelBannerTest, NamesTheLevelAndHidesAfterThreeSecondsOfPlay) {
    Play(1.0f);
    EXPECT_EQ(banner->title->text, "Bone Yard");
    states->SetState(GameState::Paused);
    Play(10.0f);
    EXPECT_TRUE(banner->gameObject()->activeSelf()) << "paused time does not count";
    states->SetState(GameState::Gameplay);
    // Play so far comes to 1.0 + 1.9 = 2.9 seconds, and the 0.2 below takes it to 3.1.
    Play(1.9f);
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    Play(0.2f);
    EXPECT_FALSE(banner->gameObject()->activeSelf());
}
