/*
 * Checks a skill node from its lock through buying to refund, against the money, the stored values
 * and the skill tree bonus it changes. Node() builds a node whose level i+1 costs 100 * (i+1), and
 * Buy() pays for levels at their exact price. The tests that buy run Frame() first and call Init()
 * on the node before its first purchase. Requirements and the manager's node list take plain
 * pointers, while the unique_ptr in the test body owns the node.
 */
#include "game/garage/SkillStatData.h"

#include "GarageFixture.h"
#include "game/stats/Stat.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

class SkillDataTest : public GarageFixture {
protected:
    SkillDataTest() {
        damage.DisplayName = "Damage";
        damage.Unit = "%";
        damage.Type = StatType::DamageModifier;
        damage.Icon = "damage";
    }

    // A node of the damage stat with one level per value, each level costing 100 more.
    std::unique_ptr<SkillStatData> Node(std::string id, std::vector<float> values) {
        auto node = std::make_unique<SkillStatData>();
        node->Identifier = std::move(id);
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Prices and values are filled in step, so level i+1 has one entry in both lists.
            // Three values give prices of 100, 200 and 300.
            node->skillLevels.push_back({"Damage", 100 * static_cast<int>(i + 1)});
            node->statData.StatValues.push_back(std::make_shared<const StatValue>(damage, values[i]));
        }
        return node;
    }

    void Buy(SkillData& node, int levels) {
        for (int i = 0; i < levels; ++i) {
            // The price is read again in each round because it rises with the level. The wallet is
            // overwritten rather than topped up, so a test that cares about the balance has to set
            // it after Buy().
            garage->SetMoney(node.Cost());
            // ASSERT_TRUE returns from this helper alone. After a refused purchase the calling
            // test goes on.
            ASSERT_TRUE(node.TryToBuySkill());
        }
    }

    Stat damage;
};

TEST_F(SkillDataTest, RequirementOfLevelZeroAsksForTheWholeNode) {
    auto base = Node("Base", {5, 5, 10});
    auto next = Node("Next", {1});
    next->requiredSkills.push_back({base.get(), 0});
    // A required level of 0 resolves to the node's level count, which is 3 here.
    EXPECT_EQ(next->requiredSkills[0].RequiredLevel(), 3);
    Frame();
    base->Init();
    for (int level = 0; level <= 3; ++level) {
        // Levels 0, 1 and 2 leave the requirement unmet, and the third purchase meets it.
        EXPECT_EQ(next->CheckLockedState(), level == 3) << "base at level " << level;
        if (level < 3) Buy(*base, 1);
    }
}

TEST_F(SkillDataTest, TheFirstUnmetRequirementLocksOnce) {
    auto first = Node("First", {1, 1});
    auto second = Node("Second", {1, 1});
    auto node = Node("Node", {1});
    // Both requirements are unmet at the start. One event per unmet requirement would count 2
    // locks instead of 1.
    node->requiredSkills = {{first.get(), 1}, {second.get(), 2}};
    int locks = 0;
    node->OnUnlockedChange.Add([&](bool unlocked) { locks += unlocked ? 0 : 1; });
    node->Init();
    EXPECT_FALSE(node->IsUnlocked());
    EXPECT_EQ(locks, 1);
    // The default of -1 tells a stored 0 apart from a key that was not written.
    EXPECT_EQ(store->GetInt("Skill_Node_IsUnlocked", -1), 0);
}

TEST_F(SkillDataTest, BuyingTakesTheExactPriceAndIsRefusedOneShort) {
    Frame();
    auto node = Node("Armor", {5, 5});
    node->Init();
    // The first level costs 100, so 99 is the largest amount that must be refused.
    garage->SetMoney(99);
    EXPECT_FALSE(node->TryToBuySkill());
    EXPECT_EQ(garage->Money(), 99);
    EXPECT_EQ(node->CurrentLevel(), 0);
    garage->SetMoney(100);
    EXPECT_TRUE(node->TryToBuySkill());
    EXPECT_EQ(garage->Money(), 0);
    EXPECT_EQ(node->CurrentLevel(), 1);
    EXPECT_EQ(store->GetInt("Skill_Armor_CurrentLevel"), 1);
    EXPECT_EQ(store->GetInt("TotalMoney"), 0);
}

TEST_F(SkillDataTest, ALockedNodeIsNeverBought) {
    Frame();
    auto base = Node("Base", {1});
    auto node = Node("Node", {1});
    node->requiredSkills.push_back({base.get(), 1});
    base->Init();
    node->Init();
    garage->SetMoney(1000);
    EXPECT_FALSE(node->TryToBuySkill());
    EXPECT_EQ(garage->Money(), 1000);
    Buy(*base, 1);
    garage->SetMoney(1000);
    EXPECT_FALSE(node->TryToBuySkill()); // the lock is only evaluated again on request
    // Despite its name, the method returns true when the node is unlocked. It also updates the
    // state that the next purchase relies on.
    EXPECT_TRUE(node->CheckLockedState());
    EXPECT_TRUE(node->TryToBuySkill());
}

TEST_F(SkillDataTest, TheLastLevelRaisesTheChangeThenTheMaximum) {
    Frame();
    auto node = Node("Guns", {5, 5, 10});
    node->Init();
    // These two purchases happen before the handlers are added, so the list holds just the events
    // of the third.
    Buy(*node, 2);
    std::vector<std::string> raised;
    node->OnLevelChange.Add([&](int now, int before) {
        raised.push_back("change " + std::to_string(now) + " " + std::to_string(before));
    });
    node->OnLevelMax.Add([&] { raised.push_back("max"); });
    Buy(*node, 1);
    // The change event passes the new level first and the old one second.
    EXPECT_EQ(raised, (std::vector<std::string>{"change 3 2", "max"}));
    EXPECT_EQ(node->Cost(), 0);
    EXPECT_TRUE(node->IsMaxed());
    garage->SetMoney(50);
    EXPECT_TRUE(node->TryToBuySkill()); // a full node changes nothing and still says yes
    EXPECT_EQ(node->CurrentLevel(), 3);
    EXPECT_EQ(garage->Money(), 50);
}

TEST_F(SkillDataTest, DescriptionsOfAnEmptyAPartAndAFullNode) {
    Frame();
    auto node = Node("Guns", {5, 5, 10});
    node->Init();
    // With values 5, 5 and 10 the totals are 5, 10 and 20. A node in between shows its total and
    // then the next level's gain, an empty one just the gain, and a full one the whole 20 in
    // colour.
    const std::string expected[] = {
        "+5% Damage",
        "5% <color=#52EA26>+5%</color> Damage",
        "10% <color=#52EA26>+10%</color> Damage",
        " <color=#52EA26>+20%</color> Damage",
    };
    for (int level = 0; level <= 3; ++level) {
        EXPECT_EQ(node->Description(), expected[level]) << "level " << level;
        EXPECT_EQ(node->DisplayName(), "Damage");
        EXPECT_EQ(node->Icon(), "damage");
        if (level < 3) Buy(*node, 1);
    }
}

TEST_F(SkillDataTest, BonusAfterStartUpHoldsEachNodesStoredLevels) {
    auto first = Node("First", {5, 6, 7});
    auto second = Node("Second", {1, 2});
    // The level must be stored before Frame(), which collects the bonus. Level 2 brings in the
    // first two values of the node, while the second node has nothing stored and adds none.
    store->SetInt("Skill_First_CurrentLevel", 2);
    skillManager->skillStatDatas = {first.get(), second.get()};
    Frame();
    const StatValueList& bonus = skillManager->SkillTreeStatData().StatValues;
    ASSERT_EQ(bonus.size(), 2u);
    // Shared pointers are compared, so the bonus has to hold the very same value object and not an
    // equal copy.
    EXPECT_EQ(bonus[0], first->statData.StatValues[0]);
    EXPECT_EQ(bonus[1], first->statData.StatValues[1]);

    second->Init();
    Buy(*second, 1);
    // The reference taken above now shows three entries, so the purchase extends the existing
    // list.
    ASSERT_EQ(bonus.size(), 3u);
    EXPECT_EQ(bonus[2], second->statData.StatValues[0]);
}

TEST_F(SkillDataTest, RefundEmptiesTheNodeWithoutPayingBack) {
    auto node = Node("Guns", {5, 5});
    skillManager->skillStatDatas = {node.get()};
    Frame();
    node->Init();
    Buy(*node, 2);
    // Buy() leaves the wallet at 0. The odd sum of 7 makes a repayment visible.
    garage->SetMoney(7);
    int refunds = 0;
    node->OnRefund.Add([&] { ++refunds; });
    node->Refund();
    EXPECT_EQ(node->CurrentLevel(), 0);
    EXPECT_EQ(store->GetInt("Skill_Guns_CurrentLevel", -1), 0);
    EXPECT_EQ(refunds, 1);
    EXPECT_EQ(garage->Money(), 7);
    EXPECT_TRUE(skillManager->SkillTreeStatData().StatValues.empty());
}

TEST_F(SkillDataTest, AStoredLevelOutsideTheNodeIsReadAsTheNearestOne) {
    auto node = Node("Guns", {5, 5});
    store->SetInt("Skill_Guns_CurrentLevel", 9);
    node->Init();
    EXPECT_TRUE(node->IsMaxed());
    // Init() reads the store at every call, so the same node can be tried again: 9 becomes 2, and
    // -4 becomes 0.
    store->SetInt("Skill_Guns_CurrentLevel", -4);
    node->Init();
    EXPECT_EQ(node->CurrentLevel(), 0);
    EXPECT_EQ(node->Cost(), 100);
}

} // namespace
