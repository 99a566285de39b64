#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace engine {
class Animator;
class CircleCollider2D;
class Collider2D;
} // namespace engine

namespace game {

// A flash around the car that wipes out every enemy it touches. Its animation "ClearFlash"
// switches the clearing circle on and off through its events.
class EnemyClearer : public engine::Component, public engine::Singleton<EnemyClearer> {
public:
    static constexpr const char* ClearFlashState = "ClearFlash";
    static constexpr const char* StartClearingEvent = "StartClearing";
    static constexpr const char* StopClearingEvent = "StopClearing";

    void ClearEnemies();
    void StartClearing();
    void StopClearing();
    bool IsClearing() const;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;

private:
    engine::Ref<engine::CircleCollider2D> trigger;
    engine::Ref<engine::Animator> animator;
};

} // namespace game
