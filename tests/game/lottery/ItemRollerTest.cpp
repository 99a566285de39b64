/*
 * Checks that a roller counts its cycles, changes from the rolling to the stopping animation at
 * the right one, and ignores a roll while it is locked. The fixture gives it an animator with two
 * layers, three cards, a strip and a locked label. A roll begins with InitializeRoll(), which
 * already counts as the first cycle, and IncreaseRolls() adds one more each time. The tests call
 * it by hand instead of waiting for an animation.
 */
#include "game/lottery/ItemRoller.h"

#include "engine/animation/Animator.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/lottery/RunFixture.h"

#include <gtest/gtest.h>

using namespace lotterytest;

namespace {

class ItemRollerTest : public RunFixture {
protected:
    ItemRollerTest() {
        roller = Create<ItemRoller>("Roller");
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->parameters.push_back(
            {ItemRoller::RollSpeedParameter, engine::AnimatorParameterType::Float, 1.0f});
        // Both layers get the same states, so either can be asked for any of them. Rolling is
        // checked without naming a layer, claiming in layer 1.
        for (const char* layerName : {"Roll", "Claim"}) {
            engine::AnimatorLayer& layer = controller->layers.emplace_back();
            layer.name = layerName;
            for (const char* state : {"Idle", ItemRoller::ItemRollState, ItemRoller::StopItemRollState,
                                      ItemRoller::ClaimItemState, ItemRoller::CloseItemState}) {
                engine::AnimatorState s;
                s.name = state;
                layer.states.push_back(s);
            }
        }
        animator = roller->gameObject()->AddComponent<engine::Animator>();
        animator->SetController(controller);
        roller->itemListEntries = Cards(3);
        roller->itemList = world.CreateGameObject("Strip");
        roller->lockedText = engine::DefaultControls::CreateText("Locked", nullptr, "locked");
        Begin();
    }
    ItemRoller* roller = nullptr;
    engine::Animator* animator = nullptr;
};

} // namespace

TEST_F(ItemRollerTest, SpinsItsCyclesThenStopsOnTheStripWithoutASeam) {
    roller->SetIsEnabled(true);
    EXPECT_FALSE(roller->lockedText->gameObject()->activeSelf());
    roller->rolls = 3;
    const std::vector<const StatItem*> pool = {&Item("Speed", Rarity::rare), &Item("Armor", Rarity::common)};
    // With rolls at 3, this call is cycle 1. The first IncreaseRolls() makes it 2 and the roller
    // keeps rolling, and the second makes it 3 and stops it.
    roller->InitializeRoll(pool, 1, [] {});
    EXPECT_TRUE(animator->IsInState(ItemRoller::ItemRollState));
    EXPECT_FLOAT_EQ(animator->GetFloat(ItemRoller::RollSpeedParameter), 1.0f / 0.6f);
    // Two items fill three entries as Speed, Armor, Speed. The strip can jump from its end to its
    // start because both show the same item.
    EXPECT_EQ(roller->itemListEntries[2]->Name(), "Speed") << "the last entry repeats the first";
    EXPECT_EQ(roller->itemListEntries[1]->button->onClick.Count(), 1u);
    roller->IncreaseRolls();
    EXPECT_TRUE(animator->IsInState(ItemRoller::ItemRollState));
    roller->IncreaseRolls();
    EXPECT_TRUE(animator->IsInState(ItemRoller::StopItemRollState));
}

TEST_F(ItemRollerTest, OneRollStopsAtOnceAndALockedRollerDoesNothing) {
    const std::vector<const StatItem*> pool = {&Item("Speed", Rarity::rare)};
    roller->SetIsEnabled(false);
    EXPECT_TRUE(roller->lockedText->gameObject()->activeSelf());
    EXPECT_FALSE(roller->itemList->activeSelf());
    roller->InitializeRoll(pool, 0, [] {});
    // A count of 0 shows that the call was dropped while locked. The same call after enabling
    // gives 1.
    EXPECT_EQ(roller->CurrentRolls(), 0);
    roller->SetIsEnabled(true);
    roller->InitializeRoll(pool, 0, [] {});
    EXPECT_EQ(roller->CurrentRolls(), 1);
    EXPECT_TRUE(animator->IsInState(ItemRoller::StopItemRollState));
    // The claim plays in the second layer, after the stopping state has been reached in the first.
    roller->Claim(false);
    EXPECT_TRUE(animator->IsInState(ItemRoller::ClaimItemState, 1));
}
