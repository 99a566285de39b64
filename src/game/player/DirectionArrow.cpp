/*
 * Puts a screen picture on the line from the player to a target every frame, and retires it once
 * the target's object is gone. SetTarget must be called before the first Update, because an Update
 * that finds no target ends the arrow for good. Place finds a world point, projects it to the
 * canvas, then turns and scales the picture.
 */
#include "game/player/DirectionArrow.h"

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Transform* DirectionArrow::Target() const {
    engine::GameObject* object = target.Get();
    return object ? &object->transform() : nullptr;
}

void DirectionArrow::SetTarget(engine::Transform* value) {
    target = value ? value->gameObject() : nullptr;
}

void DirectionArrow::Awake() {
    mainCamera = engine::Camera::main();
    animator = GetComponent<engine::Animator>();
}

void DirectionArrow::Start() {
    if (alive && Target()) Place();
}

void DirectionArrow::Update() {
    if (!alive) return;
    if (!Target()) {
        // The object lives on for destroyDelay and keeps updating, so this flag limits the trigger
        // and destroy request to one go.
        alive = false;
        DestroyArrow();
        return;
    }
    Place();
}

void DirectionArrow::DestroyArrow() {
    if (animator) animator->SetTrigger(DisappearTrigger);
    engine::Destroy(gameObject(), destroyDelay);
}

void DirectionArrow::Place() {
    Player* player = Player::Instance();
    engine::Graphic* image = arrowImage.Get();
    engine::Camera* camera = mainCamera.Get();
    if (!player || !image) return;
    engine::Vector3 from = player->transform().position();
    engine::Vector3 d = Target()->position() - from;
    float distance = d.magnitude();
    float half = distance * 0.5f;
    // The arrow sits halfway, within limits: a distance of 10 gives 5, a distance of 2 is raised
    // from 1 to 2, and 100 is cut from 50 to 30.
    float gap = engine::Mathf::Clamp(half, distanceGapMin, distanceGapMax);
    engine::Transform& picture = image->transform();
    if (camera) {
        engine::Vector3 screen = camera->WorldToScreenPoint(from + d.normalized() * gap);
        engine::Canvas* canvas = image->gameObject()->GetComponentInParent<engine::Canvas>();
        // Converts pixels to canvas units: pixel 800 at scale 2 lands at 400.
        float scale = canvas ? canvas->RootCanvas()->ScaleFactor(camera->screenSize()) : 1.0f;
        if (auto* rect = image->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = engine::Vector2{screen.x, screen.y} / scale;
        // Once the player can see the target itself the arrow only clutters the view.
        engine::Vector3 seen = camera->WorldToViewportPoint(Target()->position());
        bool inView = seen.x >= 0.0f && seen.x <= 1.0f && seen.y >= 0.0f && seen.y <= 1.0f;
        image->SetEnabled(!inView);
    }
    // The angle is measured from the x axis but the picture points up at rest. A target straight
    // up gives 90 - 90 = 0, one to the right gives -90.
    float angle = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg - 90.0f;
    picture.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
    // Uses the unclamped half, so the arrow shrinks toward nothing up close: at the default limits
    // a distance of 30 gives half size, 60 or more full size.
    picture.SetLocalScale(engine::Vector3::one() *
                          (std::min(half, distanceGapMax) / distanceGapMax * sizeModifier));
}

} // namespace game
