#include "game/weapons/BulletSidegun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/stats/StatReading.h"
#include "game/weapons/BulletSidegunSplit.h"

namespace game {

void BulletSidegun::HitEnemy(engine::Collider2D& enemyCollider) {
    if (!EnemyOn(enemyCollider)) return;
    Bullet::HitEnemy(enemyCollider);
    splits = StatReading::Count(GetStatValue(StatType::WeaponSideGunsSplit));
    const engine::Vector3 at = transform().position();
    for (int i = 0; i < splits; ++i) {
        // One split flies off at right angles, more share the circle from there.
        const float turn = 360.0f / static_cast<float>(splits) * static_cast<float>(i) + 90.0f;
        const engine::Quaternion heading =
            engine::Quaternion::AngleAxis(turn, engine::Vector3::forward()) * transform().rotation();
        engine::GameObject* shard = splitBulletPrefab.Instantiate(at, heading);
        auto* split = shard->GetComponent<BulletSidegunSplit>();
        if (!split) continue;
        split->Controller = Controller;
        // The zombie just hit is never hit again by its own shell's splits.
        split->IgnoreCollider(enemyCollider);
    }
    engine::Destroy(gameObject());
}

} // namespace game
