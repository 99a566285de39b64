#pragma once

#include "engine/core/ObjectPool.h"

#include <cstddef>
#include <memory>

namespace engine {

// Shared by an object and every handle to it; flips to dead when the object is destroyed.
struct Lifetime {
    bool alive = true;
};

// Base of everything the world can destroy (game objects and components). Handles (Ref) and
// event listeners watch its lifetime so a destroyed object reads as null everywhere.
class Object {
public:
    Object() : life_(std::allocate_shared<Lifetime>(PoolAllocator<Lifetime>{})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { ObjectPool::Release(p, size); }

    // Read from the object itself: a crowd's lists ask this of thousands of objects a frame.
    bool IsAlive() const { return alive_; }
    const std::shared_ptr<Lifetime>& LifeToken() const { return life_; }

private:
    friend class World;
    void MarkDead() {
        alive_ = false;
        life_->alive = false;
    }

private:
    std::shared_ptr<Lifetime> life_;
    bool alive_ = true;
};

} // namespace engine
