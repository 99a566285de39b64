/*
 * Checks the rules of the game state manager: an event goes out only when the state really
 * changes, Unpause goes from Paused back to the state before it, and the previous state is kept
 * alongside. The table test replays a list of steps and compares the final state, the previous
 * state and the recorded events. The second test changes the state from inside the event.
 */
#include "game/core/NimboGameStateManager.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

using game::GameState;
using game::NimboGameStateManager;

namespace {

struct Recorder : engine::Component {
    std::vector<GameState> seen;
    void OnChanged(GameState s) { seen.push_back(s); }
};

enum class Op { Set, Unpause };
struct Step {
    Op op;
    // Read for Set steps only; an Unpause step leaves it at the default.
    GameState state = GameState::Gameplay;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    GameState current;
    GameState previous;
    std::vector<GameState> events;
};

} // namespace

TEST(NimboGameStateManager, StateChangesAndUnpause) {
    const GameState G = GameState::Gameplay, P = GameState::Paused, M = GameState::GameplayMenu;
    // In the menu row, M and then P leave M as the previous state. Unpause returns to M without
    // recording P as previous, so current and previous both end as M and the events are M, P, M.
    const Case cases[] = {
        {"same state raises nothing", {{Op::Set, G}}, G, G, {}},
        {"pause", {{Op::Set, P}}, P, G, {P}},
        {"unpause in gameplay does nothing", {{Op::Unpause}}, G, G, {}},
        {"unpause returns and keeps previous", {{Op::Set, P}, {Op::Unpause}}, G, G, {P, G}},
        {"menu then pause then unpause", {{Op::Set, M}, {Op::Set, P}, {Op::Unpause}}, M, M, {M, P, M}},
        {"setting the same twice", {{Op::Set, P}, {Op::Set, P}}, P, G, {P}},
    };
    for (const Case& c : cases) {
        // A new world for each row brings a manager that starts in Gameplay and has no listeners
        // yet, so the rows do not depend on their order.
        engine::World world;
        auto* go = world.CreateGameObject("state");
        auto* manager = go->AddComponent<NimboGameStateManager>();
        auto* rec = go->AddComponent<Recorder>();
        manager->OnGameStateChanged.Add(rec, &Recorder::OnChanged);
        for (const Step& s : c.steps) {
            if (s.op == Op::Set)
                manager->SetState(s.state);
            else
                manager->Unpause();
        }
        EXPECT_EQ(manager->CurrentGameState(), c.current) << c.name;
        EXPECT_EQ(manager->PreviousGameState(), c.previous) << c.name;
        EXPECT_EQ(rec->seen, c.events) << c.name;
    }
}

TEST(NimboGameStateManager, ListenerMayChangeStateAgainFromInsideTheEvent) {
    engine::World world;
    auto* manager = world.CreateGameObject("state")->AddComponent<NimboGameStateManager>();
    std::vector<GameState> seen;
    // The inner SetState runs while the first event is still being delivered. The manager must
    // already be in Paused by then, or the previous state checked below would be Gameplay. The
    // inner event carries GameplayMenu, which fails the condition, so the nesting ends there.
    manager->OnGameStateChanged.Add([&](GameState s) {
        seen.push_back(s);
        if (s == GameState::Paused) manager->SetState(GameState::GameplayMenu);
    });
    manager->SetState(GameState::Paused);
    EXPECT_EQ(seen, (std::vector<GameState>{GameState::Paused, GameState::GameplayMenu}));
    EXPECT_EQ(manager->PreviousGameState(), GameState::Paused);
    EXPECT_EQ(NimboGameStateManager::Instance(), manager);
}
