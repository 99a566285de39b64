#include "engine/core/ObjectPool.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace engine;

namespace {

struct Held {
    void* at;
    std::size_t size;
};

// A component the size of no other, so its slots are its own.
struct Bulky : Component {
    char payload[1488] = {};
};

} // namespace

// Every size, the smallest and the largest kept ones and one past them included: each slot is
// aligned like the heap's, and none overlaps another while all are held.
TEST(ObjectPool, SlotsOfEverySizeAreAlignedAndApart) {
    const std::size_t sizes[] = {1, 8, 16, 17, 40, 48, 100, 1000, 2047, 2048, 2049, 9000};
    std::vector<Held> held;
    for (std::size_t size : sizes)
        for (int i = 0; i < 300; ++i) {
            void* p = ObjectPool::Allocate(size);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
            std::memset(p, static_cast<int>(held.size() % 251), size);
            held.push_back({p, size});
        }
    for (std::size_t k = 0; k < held.size(); ++k) {
        const auto* bytes = static_cast<const unsigned char*>(held[k].at);
        const auto mark = static_cast<unsigned char>(k % 251);
        ASSERT_EQ(bytes[0], mark) << "slot " << k << " of " << held[k].size << " bytes was written over";
        ASSERT_EQ(bytes[held[k].size - 1], mark) << "slot " << k << " of " << held[k].size << " bytes";
    }
    for (const Held& h : held)
        ObjectPool::Release(h.at, h.size);
}

// A horde that dies and comes back takes the places it left, the last one freed first.
TEST(ObjectPool, AComponentMadeAfterOneWentTakesItsPlace) {
    if (!ObjectPool::Enabled()) GTEST_SKIP() << "this build gives every object to the heap";
    World world;
    GameObject* first = world.CreateGameObject("first");
    GameObject* second = world.CreateGameObject("second");
    Bulky* a = first->AddComponent<Bulky>();
    Bulky* b = second->AddComponent<Bulky>();
    EXPECT_NE(a, b);
    world.Destroy(first);
    world.Destroy(second);
    world.Tick(0.02f); // the frame's end frees them: the first one, then the second
    GameObject* again = world.CreateGameObject("again");
    EXPECT_EQ(again, second);
    EXPECT_EQ(again->AddComponent<Bulky>(), b);
    EXPECT_EQ(world.CreateGameObject("later")->AddComponent<Bulky>(), a);
}
