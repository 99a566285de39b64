#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Where game objects and components live. Those of one size sit side by side in large blocks,
// and a slot freed is the next one handed out: a frame walks thousands of one kind (every shape,
// every enemy), and a horde that keeps dying and coming back would otherwise scatter them across
// the heap among strings and lists.
class ObjectPool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* p, std::size_t size) noexcept;
    // False in a build that checks the heap: every object is then the heap's own.
    static bool Enabled();
};

// Hands out the pool's slots to a standard container or shared pointer.
template <class T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectPool::Release(p, n * sizeof(T)); }
    template <class U> bool operator==(const PoolAllocator<U>&) const { return true; }
};

// The short lists every object keeps (its children, its components) live in the pool too.
template <class T> using PooledVector = std::vector<T, PoolAllocator<T>>;

} // namespace engine
