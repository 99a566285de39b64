/*
 * Checks that the account level, its label and the experience bar are worked out from the stored
 * experience. The first frame fills them from an empty store, and after that each case writes a
 * new amount and calls UpdateAccountLevel to have it read again.
 */
#include "game/garage/AccountInfo.h"

#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace game;

TEST(AccountInfoTest, TheLevelAndTheBarFollowTheStoredExperience) {
    struct Case {
        int xp;
        int level;
        float start, end, value;
    };
    // The thresholds 100, 200 and 300 are the lengths of the levels, so the bounds are their
    // running sums 100, 300 and 600. 150 is thus 50 of 200 into level 1, and reaching 300 exactly
    // starts level 2.
    const Case cases[] = {
        {0, 0, 0.0f, 100.0f, 0.0f},        {150, 1, 100.0f, 300.0f, 150.0f}, // a quarter full
        {1000, 2, 300.0f, 600.0f, 600.0f},                                   // beyond the last level: full
        {299, 1, 100.0f, 300.0f, 299.0f},  {300, 2, 300.0f, 600.0f, 300.0f},
    };
    engine::World world;
    auto store = engine::PreferenceStore::InMemory();
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Garage");
    auto* account = canvas->AddComponent<AccountInfo>();
    account->accountLevelThresholds = {100, 200, 300};
    account->accountXpSlider = engine::DefaultControls::CreateSlider("Bar", &canvas->transform());
    account->levelDisplay = engine::DefaultControls::CreateText("Level", &canvas->transform(), "");
    world.Tick(0.02f);
    EXPECT_EQ(account->levelDisplay->text, "0") << "no experience stored: level 0";
    EXPECT_FLOAT_EQ(account->accountXpSlider->normalizedValue(), 0.0f);
    for (const Case& c : cases) {
        store->SetInt("AccountXp", c.xp);
        account->UpdateAccountLevel();
        EXPECT_EQ(account->currentAccountLevel, c.level) << c.xp;
        // The full amount is kept, 1000 in the third case, although the bar stops at 600.
        EXPECT_EQ(account->currentAccountXp, c.xp);
        EXPECT_EQ(account->levelDisplay->text, std::to_string(c.level));
        EXPECT_FLOAT_EQ(account->accountXpSlider->minValue(), c.start) << c.xp;
        EXPECT_FLOAT_EQ(account->accountXpSlider->maxValue(), c.end) << c.xp;
        EXPECT_FLOAT_EQ(account->accountXpSlider->value(), c.value) << c.xp;
    }
}
