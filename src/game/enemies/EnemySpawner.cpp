#include "game/enemies/EnemySpawner.h"

#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/NimboGameStateManager.h"

#include <algorithm>

namespace game {

namespace {
using Slot = engine::Singleton<EnemySpawner>;
constexpr const char* SurviveLabel = "Survive!";
} // namespace

EnemySpawner* EnemySpawner::Instance() {
    return Slot::Instance();
}

void EnemySpawner::Awake() {
    if (!Slot::Claim(this, Slot::Duplicate::RemoveComponent)) return;
    if (timerDisplay) timerDisplay->text = "00:00";
}

void EnemySpawner::Start() {
    int index = LevelDataHolder::Instance() ? LevelDataHolder::Instance()->LevelIndex() : 0;
    if (index >= 0 && index < static_cast<int>(Levels.size()))
        level = &Levels[static_cast<std::size_t>(index)];
    if (auto* states = NimboGameStateManager::Instance())
        states->OnGameStateChanged.Add(this, &EnemySpawner::OnGameStateChanged);
}

void EnemySpawner::OnDestroy() {
    if (auto* states = NimboGameStateManager::Instance())
        states->OnGameStateChanged.Remove(this, &EnemySpawner::OnGameStateChanged);
    Slot::Release(this);
}

void EnemySpawner::OnGameStateChanged(GameState state) {
    SetEnabled(state == GameState::Gameplay);
}

void EnemySpawner::FixedUpdate() {
    if (!level) return;
    timer = std::min(timer + engine::Time::deltaTime(), level->Duration());
    UpdateClockLabel();
}

void EnemySpawner::UpdateClockLabel() {
    if (!timerDisplay) return;
    if (timer >= level->Duration()) {
        timerDisplay->text = SurviveLabel;
        return;
    }
    auto span = engine::NumberFormat::SplitTimeSpan(timer);
    timerDisplay->text =
        engine::NumberFormat::TwoDigits(span.minutes) + ":" + engine::NumberFormat::TwoDigits(span.seconds);
}

} // namespace game
