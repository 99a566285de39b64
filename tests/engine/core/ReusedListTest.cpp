#include "engine/core/ReusedList.h"

#include <gtest/gtest.h>

#include <numeric>
#include <span>
#include <vector>

using namespace engine;

namespace {

std::vector<int> Held(const ReusedList<int>& list) {
    return {list.begin(), list.end()};
}

} // namespace

// Frames of different sizes, one point or a shape's many at a time, growing past the room made
// so far more than once and shrinking after a large one: each frame holds exactly what it was
// given, in order, and nothing the frame before left behind.
TEST(ReusedList, EachFrameHoldsWhatItWasGiven) {
    ReusedList<int> list;
    for (int count : {3, 40, 1, 0, 100, 7}) {
        list.clear();
        std::vector<int> given;
        for (int i = 0; i < count; ++i) {
            const int run = i % 5 + 1;
            if (run == 1) {
                list.push_back(i);
                given.push_back(i);
                continue;
            }
            int* added = list.Extend(static_cast<std::size_t>(run));
            std::iota(added, added + run, 1000 * i);
            for (int k = 0; k < run; ++k)
                given.push_back(1000 * i + k);
        }
        EXPECT_EQ(Held(list), given) << count;
        EXPECT_EQ(list.size(), given.size());
        EXPECT_EQ(list.empty(), given.empty());
        EXPECT_EQ(std::span<const int>(list).size(), given.size()) << "seen whole as a span";
        if (!given.empty()) {
            EXPECT_EQ(list.back(), given.back());
        }
    }
}
