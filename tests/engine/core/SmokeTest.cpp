/*
 * Steps an empty world by one frame, expecting no crash.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

TEST(World, Smoke) {
    engine::World w;
    w.Tick(1.0f / 60);
}
