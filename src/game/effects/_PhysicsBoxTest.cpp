/*
 * Logs the object's rotation, then tests a rotated box in front of it and gives the listed cubes
 * one of two materials, depending on whether they are inside. This repeats on each Update, so
 * changes to the transform or the sizes show at once.
 */
#include "game/effects/_PhysicsBoxTest.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

std::string RotationText(const engine::Quaternion& q) {
    std::string text;
    // The first part finds the text empty and opens the bracket; the others add a comma.
    for (float part : {q.x, q.y, q.z, q.w})
        text.append(text.empty() ? "(" : ", ").append(engine::NumberFormat::General(part));
    return text.append(")");
}

} // namespace

engine::Vector2 _PhysicsBoxTest::BoxCentre() const {
    // Half the length ahead, so the box begins at the object: with a forwardSize of 4 the centre
    // lies 2 units along the forward axis.
    return engine::Vector2(transform().position() + transform().forward() * (forwardSize * 0.5f));
}

float _PhysicsBoxTest::BoxAngle() const {
    if (manualAngle) return *manualAngle;
    // The right axis stays on the ground for upright and laid-down models alike.
    const engine::Vector3 right = transform().right();
    // The angle of the right axis in the plane: (1, 0) gives 0 degrees and (0, 1) gives 90. The
    // box's width follows this axis.
    return std::atan2(right.y, right.x) * engine::Mathf::Rad2Deg;
}

void _PhysicsBoxTest::Update() {
    engine::Log::Info(gameObject()->name() + " rotation " + RotationText(transform().rotation()));
    const std::vector<engine::Collider2D*> inBox =
        engine::Physics2D::Current().OverlapBoxAll(BoxCentre(), {sideSize, forwardSize}, BoxAngle());
    for (const engine::Ref<engine::GameObject>& entry : Cubes) {
        engine::GameObject* cube = entry.Get();
        if (!cube) continue;
        // Compares the collider's own object, so a collider on a child does not count for its
        // parent.
        const bool inside = std::ranges::any_of(
            inBox, [cube](const engine::Collider2D* c) { return c->gameObject() == cube; });
        for (engine::ShapeRenderer* shape : cube->GetComponents<engine::ShapeRenderer>())
            shape->SetMaterial(inside ? insideMaterial : outsideMaterial);
    }
}

} // namespace game
