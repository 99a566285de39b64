#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Camera;
class Graphic;
} // namespace engine

namespace game {

// A screen arrow pointing from the car toward something important (a boss, a chest, a repair
// circle): it sits between the two, grows with the distance and vanishes with its target. It is
// hidden while the target itself is in view.
class DirectionArrow : public engine::Component {
public:
    static constexpr const char* DisappearTrigger = "Disappear";
    static constexpr float destroyDelay = 1.0f;

    float distanceGapMin = 2.0f;
    float distanceGapMax = 30.0f;
    float sizeModifier = 1.0f;
    // The picture on the screen overlay; its rect transform is anchored to the canvas's lower
    // left corner so its position is the screen point in canvas units.
    engine::Ref<engine::Graphic> arrowImage;

    engine::Transform* Target() const;
    void SetTarget(engine::Transform* target);
    bool Alive() const { return alive; }
    void DestroyArrow();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Place();

    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Animator> animator;
    bool alive = true;
};

} // namespace game
