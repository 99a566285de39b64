#pragma once

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

// Writes down every contact its object hears, as "enter:other", "exit:other" or "hit:other".
struct ContactLog : Component {
    std::vector<std::string> heard;
    void OnTriggerEnter2D(Collider2D& other) override {
        heard.push_back("enter:" + other.gameObject()->name());
    }
    void OnTriggerExit2D(Collider2D& other) override {
        heard.push_back("exit:" + other.gameObject()->name());
    }
    void OnCollisionEnter2D(const Collision2D& c) override { heard.push_back("hit:" + c.gameObject->name()); }
};

// A world with helpers to place circle bodies and step one fixed step per frame.
class PhysicsScene : public ::testing::Test {
protected:
    // Layer names are shared by the whole program, so every test names them alike.
    PhysicsScene() {
        LayerMask::DefineLayer(8, "Projectile");
        LayerMask::DefineLayer(9, "Enemy");
        LayerMask::DefineLayer(10, "Player");
    }
    World& world() { return *world_; }
    // Table cases start each from an empty world.
    void FreshWorld() {
        world_.reset();
        world_ = std::make_unique<World>();
    }

    GameObject* Circle(const std::string& name, Vector2 at, float radius = 0.5f, bool trigger = false,
                       Transform* parent = nullptr) {
        GameObject* go = world().CreateGameObject(name, parent);
        go->transform().SetLocalPosition({at.x, at.y, 0.0f});
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        go->AddComponent<ContactLog>();
        return go;
    }
    // A dynamic (or other) body with one circle.
    GameObject* Body(const std::string& name, Vector2 at, float radius = 0.5f, bool trigger = false,
                     RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject* go = Circle(name, at, radius, trigger);
        go->AddComponent<Rigidbody2D>()->SetBodyType(type);
        return go;
    }
    static std::vector<std::string>& Heard(GameObject* go) { return go->GetComponent<ContactLog>()->heard; }
    static Vector2 Flat(Vector3 v) { return {v.x, v.y}; }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            world().Tick(World::fixedDeltaTime);
    }
    Physics2D& physics() { return world().System<Physics2D>(); }
    static bool Has(const std::vector<Collider2D*>& found, GameObject* go) {
        return std::find(found.begin(), found.end(), go->GetComponent<Collider2D>()) != found.end();
    }

    std::unique_ptr<World> world_ = std::make_unique<World>();
};

} // namespace engine::testing
