/*
 * Checks how experience orbs and weapon chests are collected and what they change in the run, the
 * experience bar and the weapon screen. The fixture adds the collecting circle with its bar and
 * level text before Begin; the tests make their pickups after it. The circle triggers an orb,
 * which flies in along its curves as its timer runs and then pays experience and money. A chest
 * goes another way: it waits for the car's touch, or turns into money when no weapon slot is free.
 */
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/CircleRenderer.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameLayers.h"
#include "game/lottery/RunFixture.h"
#include "game/lottery/WeaponLottery.h"
#include "game/pickups/CollectableCollector.h"
#include "game/pickups/ExpOrb.h"
#include "game/pickups/WeaponChest.h"

#include <gtest/gtest.h>

using namespace lotterytest;

namespace {

const engine::Color kTemplateColour{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kLooks[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

class PickupsTest : public RunFixture {
protected:
    PickupsTest() : RunFixture(3, {WeaponSlotType::top}) {
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("InGame");
        engine::GameObject* circle = world.CreateGameObject("Collector");
        circle->SetLayer(GameLayers::Pickup);
        circle->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        collector = circle->AddComponent<CollectableCollector>();
        collector->expBar = engine::DefaultControls::CreateSlider("ExpBar", &canvas->transform());
        collector->levelDisplay = engine::DefaultControls::CreateText("Level", &canvas->transform(), "0");
    }

    // A pickup as the templates make it: tagged, on its own dynamic body, with a trigger.
    template <class T> T* MakePickup(engine::Vector3 at) {
        // Ends with the function, so the pickup wakes with its speed, distance and curves already
        // set.
        engine::BuildScope build(world);
        engine::GameObject* root = world.CreateGameObject("Pickup");
        root->SetTag(GameTags::Collectable);
        root->SetLayer(GameLayers::Pickup);
        root->transform().SetPosition(at);
        root->AddComponent<engine::Rigidbody2D>();
        auto* trigger = root->AddComponent<engine::CircleCollider2D>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(0.5f);
        // This has to stay the first child, as Look reads the colour through GetChild(0).
        world.CreateGameObject("Cube", &root->transform())->AddComponent<engine::CircleRenderer>()->color =
            kTemplateColour;
        T* pickup = root->AddComponent<T>();
        pickup->speed = 1.0f;
        pickup->collectDistance = 0.5f;
        pickup->distanceCurve = engine::AnimationCurve::Linear({{0, 0}, {1, 1}});
        pickup->heightCurve = engine::AnimationCurve::Linear({{0, 0}, {0.5f, 1}, {1, 0}});
        return pickup;
    }

    ExpOrb* MakeOrb(engine::Vector3 at) {
        ExpOrb* orb = MakePickup<ExpOrb>(at);
        // Highest first, because the first threshold reached decides: with 5 in front, an orb of
        // 60 would already stop there. Each threshold shares its index with a colour.
        orb->LevelThresholds = {50, 20, 5};
        orb->LevelMaterials = {kLooks[0], kLooks[1], kLooks[2]};
        return orb;
    }

    static engine::Color Look(const Collectable& pickup) {
        return pickup.transform().GetChild(0)->gameObject()->GetComponent<engine::CircleRenderer>()->color;
    }

    CollectableCollector* collector = nullptr;
};

} // namespace

TEST_F(PickupsTest, OrbLooksFollowTheFirstThresholdReached) {
    Begin();
    // 25 misses 50 and reaches 20, which is index 1. An amount equal to its threshold counts as
    // reached, as 5 does. 3 reaches none and keeps the template's grey.
    const std::pair<float, const engine::Color*> cases[] = {
        {25, &kLooks[1]}, {60, &kLooks[0]}, {5, &kLooks[2]}, {3, &kTemplateColour}};
    for (auto [amount, look] : cases) {
        ExpOrb* orb = MakeOrb({40, 40, 0});
        orb->IncreaseExpAmount(amount);
        EXPECT_EQ(Look(*orb).r, look->r) << amount;
        EXPECT_EQ(Look(*orb).g, look->g) << amount;
        EXPECT_EQ(orb->ExpAmount(), amount);
    }
}

TEST_F(PickupsTest, AnOrbInTheCircleFliesInOnceAndPaysExperienceAndOneMoney) {
    Begin();
    ExpOrb* orb = MakeOrb({4, 0, 0});
    // 6 stays below the first level threshold of 10, so no level-up comes into this test.
    orb->IncreaseExpAmount(6);
    int collected = 0;
    orb->Collected.Add([&collected] { ++collected; });
    Run(0.1f);
    ASSERT_TRUE(orb->CollectionTriggered()) << "inside the circle of 7";
    Run(1.5f);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(controller->CurrentMoney(), 1);
    EXPECT_EQ(player().CurrentExperience(), 6.0f);
    EXPECT_TRUE(Sent("ExpOrbFirstTimeCollected"));
    EXPECT_EQ(collector->expBar->value(), 6.0f);
}

TEST_F(PickupsTest, FlightsStopInPlaceWhileAScreenIsOpenAndGoOnAfter) {
    Begin();
    ExpOrb* orb = MakeOrb({5, 0, 0});
    // Slower than the template's 1, so that the flight is still under way when the screen opens.
    orb->speed = 0.5f;
    Run(0.5f);
    ASSERT_GT(orb->Timer(), 0.0f);
    states->SetState(GameState::GameplayMenu);
    const engine::Vector3 stopped = orb->transform().position();
    const float timer = orb->Timer();
    Run(1.0f);
    EXPECT_EQ(orb->transform().position().x, stopped.x);
    EXPECT_EQ(orb->Timer(), timer);
    states->SetState(GameState::Gameplay);
    Run(0.2f);
    // The timer goes on from where it stood instead of starting again, and x shrinks as the orb
    // nears the centre.
    EXPECT_GT(orb->Timer(), timer);
    EXPECT_LT(orb->transform().position().x, stopped.x);
}

TEST_F(PickupsTest, ACircleRadiusFollowsChangesOfThePickUpRange) {
    StatItem& magnet = Item("Magnet", Rarity::rare, StatType::PickUpRangeModifier, 50.0f);
    Begin();
    EXPECT_EQ(collector->Radius(), 7.0f) << "a range the stat already had leaves the base radius";
    // The default range of 100 plus the item's 50 makes 150, and 7 * 150 / 100 = 10.5.
    controller->AddStatData(magnet);
    EXPECT_FLOAT_EQ(collector->Radius(), 10.5f);
    EXPECT_FLOAT_EQ(CollectableCollector::RadiusFor(100.0f), 7.0f);
}

TEST_F(PickupsTest, TheBarRunsFromThresholdToThresholdAndLevelUpsAreReported) {
    Begin();
    EXPECT_EQ(collector->expBar->maxValue(), 10.0f);
    // 12 passes the threshold of 10, so the bar now starts there. The next 30 make 42, between
    // 32.9961 and 72.8692, which is level 2. The bar's value is the total experience, not the part
    // gained since the last level.
    player().AddExp(12.0f);
    EXPECT_EQ(collector->expBar->minValue(), 10.0f);
    EXPECT_NEAR(collector->expBar->maxValue(), 32.9961f, 1e-3f);
    EXPECT_EQ(collector->levelDisplay->text, "1");
    player().AddExp(30.0f);
    EXPECT_NEAR(collector->expBar->minValue(), 32.9961f, 1e-3f);
    EXPECT_NEAR(collector->expBar->maxValue(), 72.8692f, 1e-3f);
    EXPECT_EQ(collector->expBar->value(), 42.0f);
    EXPECT_EQ(collector->levelDisplay->text, "2");
    EXPECT_TRUE(Sent("PlayerLeveledUp:PlayerLevel_2"));
}

TEST_F(PickupsTest, AChestWaitsForTheCarsTouch) {
    Begin();
    player().EquipWeapon(MakeWeapon(1, "Minigun", WeaponSlotType::side)); // fits no slot: top stays free
    auto* chest = MakePickup<WeaponChest>({9, 0, 0});
    // Called by hand, as the chest at x = 9 lies beyond the circle's radius of 7.
    chest->TriggerCollection();
    Run(1.0f);
    EXPECT_EQ(chest->transform().position().x, 9.0f) << "reached by the circle, not touched by the car";
    EXPECT_FALSE(chest->Moveable());
}

TEST_F(PickupsTest, AChestWithEverySlotFullIsCashedInAtOnce) {
    auto* weapons = Create<WeaponLottery>("WeaponLottery");
    weapons->UI = world.CreateGameObject("Screen");
    weapons->UI->SetActive(false);
    Begin();
    // Set after Begin, which creates the controller.
    controller->weaponLottery = weapons;
    player().EquipWeapon(MakeWeapon(1, "Minigun", WeaponSlotType::top));
    // A Ref can still be asked after the chest is destroyed; a raw pointer would dangle.
    engine::Ref<WeaponChest> chest = MakePickup<WeaponChest>({30, 0, 0});
    int collected = 0;
    chest->Collected.Add([&collected] { ++collected; });
    // One tick is enough at a distance of 30: with the only slot taken, the chest needs neither
    // circle nor touch. It pays without raising Collected or opening the screen.
    world.Tick(0.02f);
    EXPECT_EQ(controller->CurrentMoney(), 1000);
    EXPECT_EQ(collected, 0);
    EXPECT_FALSE(weapons->IsShowing());
    EXPECT_EQ(weapons->OpenLotteryCount(), 0);
    EXPECT_FALSE(chest) << "the chest is gone";
}
