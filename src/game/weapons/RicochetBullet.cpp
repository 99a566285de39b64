/*
 * Turns piercing into bounces by reading the limit from the ricochet stat and relaunching after
 * each counted hit that leaves the shell unspent.
 */
#include "game/weapons/RicochetBullet.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/stats/StatReading.h"

namespace game {

void RicochetBullet::FirstRun() {
    Bullet::FirstRun();
    // Set after the base step, which fills in piercing itself and would otherwise overwrite this.
    piercingLimit = StatReading::Count(GetStatValue(StatType::WeaponMinigunRicochet));
}

void RicochetBullet::HitEnemy(engine::Collider2D& enemyCollider) {
    const int hitsBefore = pierceCount;
    Bullet::HitEnemy(enemyCollider);
    // An unchanged count means the base took no hit. With a limit of 2, counts of 1 and 2 bounce
    // and 3 does not.
    if (pierceCount == hitsBefore || Spent()) return;
    TurnHeading(engine::Random::Range(-180.0f, 180.0f));
    // Launch adds a push, so the old motion is cleared first or the two would combine.
    if (engine::Rigidbody2D* body = rb.Get()) body->SetVelocity({0.0f, 0.0f});
    Launch();
}

} // namespace game
