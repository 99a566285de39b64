/*
 * Opens the CSV file with its header and then, called repeatedly during play, appends a row
 * whenever the spawner's play time reaches the next mark.
 */
#include "app/Timeline.h"

#include "game/core/GameController.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"

#include <cstdio>

namespace app {

namespace {
constexpr float interval = 1.0f;
}

bool Timeline::Open(const std::filesystem::path& file) {
    out_.open(file);
    if (out_) out_ << Header << "\n";
    return static_cast<bool>(out_);
}

void Timeline::Write() {
    const game::Player* player = game::Player::Instance();
    const game::EnemySpawner* spawner = game::EnemySpawner::Instance();
    const game::GameController* controller = game::GameController::Instance();
    if (!player || !spawner || !controller || spawner->PlayTime() < nextAt_) return;
    // The mark moves by the interval, not to the current time, so lateness doesn't add up: a row
    // at 1.02 still leaves the next due at 2.0.
    nextAt_ += interval;
    char line[160];
    // Same order as Header; ReadTimeline in the balance report takes the first four columns by
    // position.
    std::snprintf(line, sizeof line, "%.2f,%d,%d,%.1f,%.1f,%zu,%d\n",
                  static_cast<double>(spawner->PlayTime()), spawner->Kills(), player->CurrentLevel(),
                  static_cast<double>(player->CurrentHealth()), static_cast<double>(player->MaxHealth()),
                  spawner->SpawnedEnemies().size(), controller->CurrentMoney());
    out_ << line;
}

} // namespace app
