/*
 * Checks two static Player calculations on plain numbers, with no world: the experience threshold
 * of the next level, and the damage and push of a crash.
 */
#include "game/player/Player.h"

#include <gtest/gtest.h>

using game::Player;

TEST(PlayerRules, ThresholdsFollowTheAuthoredSequence) {
    // Level reached, and the threshold that follows it, in single precision.
    const float expected[] = {32.9961f, 72.8692f, 134.6447f, 224.8281f, 351.8380f};
    float threshold = Player::firstLevelExpThreshold;
    for (int level = 1; level <= 5; ++level) {
        // Each result feeds the next call, so an error at one level can carry into the later ones.
        threshold = Player::NextThreshold(level, threshold);
        EXPECT_NEAR(threshold, expected[level - 1], 1e-3f) << "level " << level;
    }
}

TEST(PlayerRules, CrashExchangesDamageAndPushByImpact) {
    struct Case {
        const char* name;
        engine::Vector3 towardEnemy;
        engine::Vector3 lastStep;
        float jitter;
        float playerDamage;
        float enemyDamage;
        engine::Vector2 push;
    };
    // The rows fit a head-on push of 1000 x 0.5 = 500 and enemy damage of 40 x 0.8 x 0.5 = 16.
    // Impact falls evenly with the angle, 1 - 45 / 90 = 0.5, so the 45-degree push is 250, or
    // 176.78 on each axis. A positive jitter turns the push counter-clockwise.
    const Case cases[] = {
        {"head-on at half a unit a step", {0, 2, 0}, {0, 0.5f, 0}, 0.0f, 0.2f, 16.0f, {0, 500}},
        {"standing still", {0, 2, 0}, {0, 0, 0}, 0.0f, 0.0f, 0.0f, {0, 0}},
        {"glancing at right angles", {2, 0, 0}, {0, 0.5f, 0}, 0.0f, 0.0f, 0.0f, {0, 0}},
        {"behind the car counts as glancing", {0, -2, 0}, {0, 0.5f, 0}, 0.0f, 0.0f, 0.0f, {0, 0}},
        // 45 degrees halves the impact.
        {"at 45 degrees", {1, 1, 0}, {0, 0.5f, 0}, 0.0f, 0.1f, 8.0f, {176.7767f, 176.7767f}},
        {"push jittered by 20 degrees", {0, 2, 0}, {0, 0.5f, 0}, 20.0f, 0.2f, 16.0f, {-171.0101f, 469.8463f}},
        {"enemy on the car's centre", {0, 0, 0}, {0, 0.5f, 0}, 0.0f, 0.2f, 16.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        Player::Crash crash = Player::ComputeCrash(c.towardEnemy, c.lastStep, c.jitter, 0.8f, 40.0f, 1000.0f);
        EXPECT_NEAR(crash.playerDamage, c.playerDamage, 1e-4f) << c.name;
        EXPECT_NEAR(crash.enemyDamage, c.enemyDamage, 1e-3f) << c.name;
        EXPECT_NEAR(crash.knockback.x, c.push.x, 1e-2f) << c.name;
        EXPECT_NEAR(crash.knockback.y, c.push.y, 1e-2f) << c.name;
    }
}
