#include "engine/render/ScreenSaver.h"

#include <gtest/gtest.h>

#include <vector>

// The game may ask before the window is open: the window hears the wish when it comes.
TEST(ScreenSaverTest, AWishMadeBeforeTheWindowReachesIt) {
    std::vector<bool> told;
    engine::ScreenSaver::Allow(false);
    engine::ScreenSaver::SetHandler([&told](bool allowed) { told.push_back(allowed); });
    EXPECT_EQ(told, std::vector<bool>{false});
    engine::ScreenSaver::Allow(true);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    engine::ScreenSaver::SetHandler(nullptr);
    engine::ScreenSaver::Allow(false); // no window: nobody to tell
    EXPECT_EQ(told.size(), 2u);
}
