/*
 * Checks how a component follows the game state: whether the current state is handed over at
 * Start, whether later changes arrive in order, and whether destroying the component ends the
 * subscription. The fixture keeps one world with a state manager, and Make adds a follower whose
 * Start runs in the tick inside it. Each follower records what it hears, and the tests compare
 * that list. The last test uses a world with no state manager.
 */
#include "game/core/GameplayOnly.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

using game::GameplayOnly;
using game::GameState;
using game::NimboGameStateManager;

namespace {

// Follows the game state from Start with the catch-up it is given, and stops when destroyed.
struct Follower : engine::Component {
    // Read when Start runs, so it has to be set between AddComponent and the first tick; Make
    // relies on that gap.
    GameplayOnly::CatchUp catchUp = GameplayOnly::CatchUp::Never;
    std::vector<GameState> seen;
    void Start() override { GameplayOnly::Follow(this, &Follower::OnChanged, catchUp); }
    void OnDestroy() override { GameplayOnly::Unfollow(this, &Follower::OnChanged); }
    void OnChanged(GameState state) { seen.push_back(state); }
};

struct GameplayOnlyTest : ::testing::Test {
    Follower* Make(GameplayOnly::CatchUp catchUp) {
        auto* follower = world.CreateGameObject("Follower")->AddComponent<Follower>();
        follower->catchUp = catchUp;
        world.Tick(0.02f); // Start
        return follower;
    }

    // Declared before states, whose initializer already creates an object in this world.
    engine::World world;
    NimboGameStateManager* states = world.CreateGameObject("State")->AddComponent<NimboGameStateManager>();
};

} // namespace

TEST_F(GameplayOnlyTest, CatchUpDecidesWhetherTheCurrentStateIsHandedOverAtStart) {
    using CatchUp = GameplayOnly::CatchUp;
    const GameState G = GameState::Gameplay, P = GameState::Paused;
    struct Case {
        CatchUp catchUp;
        GameState madeIn;
        std::vector<GameState> atStart;
    };
    // WhenNotGameplay is the mixed case: made in Gameplay the follower starts with an empty list,
    // made in Paused it starts with {Paused}.
    const Case cases[] = {
        {CatchUp::Never, G, {}},   {CatchUp::Never, P, {}},           {CatchUp::Always, G, {G}},
        {CatchUp::Always, P, {P}}, {CatchUp::WhenNotGameplay, G, {}}, {CatchUp::WhenNotGameplay, P, {P}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.catchUp) * 10 + static_cast<int>(c.madeIn));
        states->SetState(c.madeIn);
        Follower* follower = Make(c.catchUp);
        EXPECT_EQ(follower->seen, c.atStart);
        EXPECT_EQ(GameplayOnly::Running(), c.madeIn == G);
        // The tick at the end of the loop lets the removal finish before the next row makes its
        // own follower, and the return to Gameplay gives each row the same start.
        engine::Destroy(follower->gameObject());
        states->SetState(G);
        world.Tick(0.02f);
    }
}

TEST_F(GameplayOnlyTest, HearsEveryChangeUntilDestroyed) {
    Follower* follower = Make(GameplayOnly::CatchUp::Never);
    states->SetState(GameState::Paused);
    states->Unpause();
    EXPECT_EQ(follower->seen, (std::vector<GameState>{GameState::Paused, GameState::Gameplay}));
    engine::Destroy(follower->gameObject());
    world.Tick(0.02f);
    // The follower was the one listener added here, so zero shows that OnDestroy took off what
    // Start had put on.
    EXPECT_EQ(states->OnGameStateChanged.Count(), 0u);
}

TEST(GameplayOnly, WithoutAStateManagerNothingIsFollowedAndTheGameRuns) {
    engine::World world;
    auto* follower = world.CreateGameObject("Follower")->AddComponent<Follower>();
    // Always would hand over a state if there were one, so the empty list shows that nothing was
    // followed, not just that no change came.
    follower->catchUp = GameplayOnly::CatchUp::Always;
    world.Tick(0.02f);
    EXPECT_TRUE(follower->seen.empty());
    EXPECT_TRUE(GameplayOnly::Running());
}
