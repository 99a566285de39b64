/*
 * Builds the default look of each kind of floating number and readies pop-ups for them when the
 * level starts. The constructor fills the public templates, Awake claims the singleton, and Start
 * hands each template to the world's pop-up system, so a look changed before Start is prewarmed in
 * its changed form.
 */
#include "game/weapons/DamageNumberProvider.h"

#include "platform/damagenumbers/DamageNumbers.h"

namespace game {

namespace {

platform::DamageNumberTemplate Look(const char* name, float fontSize, engine::Color color, float lifetime) {
    platform::DamageNumberTemplate look;
    look.name = name;
    look.fontSize = fontSize;
    look.color = color;
    look.lifetime = lifetime;
    look.offset = {0.0f, 1.0f, 0.0f}; // above the head, as seen from the camera
    // Scatter grows with the text: size 24 gives 36 and size 44 gives 66.
    look.scatter = fontSize * 1.5f;   // a burst of hits fans out instead of piling up
    return look;
}

} // namespace

DamageNumberProvider::DamageNumberProvider()
    : damageNumberPrefab(Look("Damage", 24.0f, {1.0f, 1.0f, 1.0f}, 0.7f)),
      critDamageNumberPrefab(Look("CritDamage", 34.0f, {1.0f, 0.78f, 0.1f}, 0.9f)),
      xpDamageNumberPrefab(Look("Xp", 24.0f, {0.45f, 0.9f, 1.0f}, 0.8f)),
      levelUpDamageNumberPrefab(Look("LevelUp", 44.0f, {1.0f, 0.9f, 0.3f}, 1.4f)),
      weaponChestDamageNumberPrefab(Look("WeaponChest", 40.0f, {0.85f, 0.55f, 1.0f}, 1.4f)),
      healDamageNumberPrefab(Look("Heal", 30.0f, {0.35f, 1.0f, 0.45f}, 1.0f)),
      damageReceivedDamageNumberPrefab(Look("DamageReceived", 30.0f, {1.0f, 0.25f, 0.2f}, 0.9f)),
      instaKillDamageNumberPrefab(Look("InstaKill", 36.0f, {1.0f, 0.2f, 0.6f}, 1.1f)) {}

platform::DamageNumbers& DamageNumberProvider::Numbers() const {
    return world().System<platform::DamageNumbers>();
}

void DamageNumberProvider::Awake() {
    Claim(this, Duplicate::RemoveComponent);
}

void DamageNumberProvider::Start() {
    platform::DamageNumbers& numbers = Numbers();
    // Goes through pointers so the templates are not copied. A new look has to be added to this
    // list too, or it is not prewarmed; with the default count the eight looks ask for 192
    // pop-ups.
    for (const platform::DamageNumberTemplate* look :
         {&damageNumberPrefab, &critDamageNumberPrefab, &xpDamageNumberPrefab, &levelUpDamageNumberPrefab,
          &weaponChestDamageNumberPrefab, &healDamageNumberPrefab, &damageReceivedDamageNumberPrefab,
          &instaKillDamageNumberPrefab})
        numbers.Prewarm(*look, prewarmCount);
}

void DamageNumberProvider::OnDestroy() {
    Release(this);
}

} // namespace game
