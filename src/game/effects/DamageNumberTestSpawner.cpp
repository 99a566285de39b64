/*
 * Update measures the time since the last attempt and, while the pointer is down and the delay has
 * passed, casts a ray from the camera through the pointer and spawns a number at the collider it
 * hits.
 */
#include "game/effects/DamageNumberTestSpawner.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "game/weapons/DamageNumberProvider.h"
#include "platform/damagenumbers/DamageNumbers.h"

namespace game {

namespace {
// Summed frame times fall a hair short of a round delay; the weapons' timers allow the same.
constexpr float kTimerSlack = 1e-5f;
} // namespace

void DamageNumberTestSpawner::Update() {
    // Time also adds up while the pointer is up, so a press after a longer break acts at once.
    timer += world().deltaTime();
    if (!engine::Input::IsPointerDown() || timer + kTimerSlack < SpamDelay) return;
    // Reset before the spawn is tried, so a miss uses up the delay too, and a long frame does not
    // cause a burst.
    timer = 0.0f;
    SpawnUnderPointer();
}

void DamageNumberTestSpawner::SpawnUnderPointer() const {
    const engine::Camera* eye = camera ? camera.Get() : engine::Camera::main();
    const DamageNumberProvider* provider = DamageNumberProvider::Instance();
    if (!eye || !provider) return;
    const engine::Vector3 pointer = engine::Input::PointerPosition();
    const engine::RaycastHit2D hit = engine::Physics2D::Current().GetRayIntersection(
        eye->ScreenPointToRay(eye->TopLeftToScreenPoint(pointer)));
    if (!hit) return;
    const float value = engine::Random::Range(0.0f, 100.0f);
    const platform::DamageNumberTemplate& look = provider->DamageReceivedDamageNumberPrefab();
    if (engine::GameObject* cube = Cube.Get())
        provider->Numbers().Spawn(look, hit.point, value, cube->transform());
    else
        provider->Numbers().Spawn(look, hit.point, value);
}

} // namespace game
