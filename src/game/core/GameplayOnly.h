#pragma once

#include "game/core/GameState.h"
#include "game/core/NimboGameStateManager.h"

namespace game {

// The wiring of everything that runs only in Gameplay: from Start the component hears every change
// of the level's game state, and stops hearing it when destroyed. What the component does with a
// change (disable itself, freeze its body, pause its sounds) stays in its own handler. Without a
// state manager (a bare test scene) nothing is wired and the component simply runs.
class GameplayOnly {
public:
    enum class CatchUp {
        Never,           // the first change is the first call
        Always,          // called at once with the current state
        WhenNotGameplay, // called at once only when made while the game is paused or in a menu
    };

    template <class C>
    static void Follow(C* self, void (C::*onChanged)(GameState), CatchUp catchUp = CatchUp::Never) {
        NimboGameStateManager* states = NimboGameStateManager::Instance();
        if (!states) return;
        states->OnGameStateChanged.Add(self, onChanged);
        const GameState now = states->CurrentGameState();
        if (catchUp == CatchUp::Always || (catchUp == CatchUp::WhenNotGameplay && now != GameState::Gameplay))
            (self->*onChanged)(now);
    }

    template <class C> static void Unfollow(C* self, void (C::*onChanged)(GameState)) {
        if (NimboGameStateManager* states = NimboGameStateManager::Instance())
            states->OnGameStateChanged.Remove(self, onChanged);
    }

    // True while the level runs (and where there is no level state at all).
    static bool Running() {
        const NimboGameStateManager* states = NimboGameStateManager::Instance();
        return !states || states->CurrentGameState() == GameState::Gameplay;
    }
};

} // namespace game
