/*
 * Drives the skill screen through real components: a node's level text, its bars and its two
 * popups, one for buying and one for information. Node() makes the data and Show() builds the
 * screen object below a shared SkillTree, which keeps one node's details open at a time. Frame()
 * has to run after Show() and before the popups are used. Purchases go through the screen's own
 * methods or its button, and the checks read back what is displayed.
 */
#include "game/garage/SkillUI.h"

#include "GarageFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/garage/BuyButton.h"
#include "game/garage/SkillStatData.h"
#include "game/stats/Stat.h"

#include <memory>
#include <vector>

using namespace game;

namespace {

class SkillUITest : public GarageFixture {
protected:
    SkillUITest() {
        damage.DisplayName = "Damage";
        damage.Unit = "%";
        tree = Create<SkillTree>("Tree");
    }
    // The screen goes before the nodes it shows, as the garage scene goes before the content.
    ~SkillUITest() override {
        scene.reset();
        // The tree goes first and the empty tick follows, both while the nodes still exist, since
        // members are destroyed after this body has run.
        world.Destroy(tree->gameObject());
        world.Tick(0.0f);
    }

    SkillStatData* Node(const char* id, int levels) {
        // The list owns the nodes through unique_ptr, so the returned pointer stays valid when the
        // list grows.
        auto* node = nodes.emplace_back(std::make_unique<SkillStatData>()).get();
        node->Identifier = id;
        for (int i = 0; i < levels; ++i) {
            node->skillLevels.push_back({"Damage", 100});
            node->statData.StatValues.push_back(std::make_shared<const StatValue>(damage, 5.0f));
        }
        return node;
    }

    // A node on the screen with both popups, a buy button and bars from 0 to 1, 1 to 2, ...
    SkillUI* Show(SkillData& skill, int bars, float barSpan = 1.0f) {
        // The object is a child of the tree, which puts all screens of a test under the same one.
        engine::GameObject* object = world.CreateGameObject(skill.Id(), &tree->transform());
        auto* ui = object->AddComponent<SkillUI>();
        ui->skill = &skill;
        auto* t = &object->transform();
        ui->showDetailsButton = engine::DefaultControls::CreateButton("Details", t, "");
        ui->levelDisplay = engine::DefaultControls::CreateText("Level", t, "");
        ui->descriptionBuyPopup = world.CreateGameObject("BuyPopup", t);
        ui->descriptionBuyDisplay =
            engine::DefaultControls::CreateText("Text", &ui->descriptionBuyPopup->transform(), "");
        engine::Button* price =
            engine::DefaultControls::CreateButton("Buy", &ui->descriptionBuyPopup->transform(), "");
        ui->buyButton = price->gameObject()->AddComponent<BuyButton>();
        ui->buyButton->uiButton = price;
        ui->descriptionPopup = world.CreateGameObject("InfoPopup", t);
        for (int i = 0; i < bars; ++i) {
            engine::Slider* bar = engine::DefaultControls::CreateSlider("Bar", t);
            // With a span of 1, bar 2 runs from 2 to 3. With a span of 5, a lone bar runs from 0
            // to 5.
            bar->SetMaxValue(barSpan * static_cast<float>(i + 1));
            bar->SetMinValue(barSpan > 1.0f ? 0.0f : static_cast<float>(i));
        }
        return ui;
    }

    static std::vector<float> Bars(const SkillUI& ui) {
        std::vector<float> values;
        for (engine::Slider* bar : ui.gameObject()->GetComponentsInChildren<engine::Slider>(true))
            values.push_back(bar->value());
        return values;
    }

    static std::pair<bool, bool> Popups(const SkillUI& ui) {
        // The order is buy popup, then information popup. A pair of true and false therefore means
        // that the node is open for buying.
        return {ui.descriptionBuyPopup->activeSelf(), ui.descriptionPopup->activeSelf()};
    }

    Stat damage;
    std::vector<std::unique_ptr<SkillStatData>> nodes;
    SkillTree* tree = nullptr;
};

TEST_F(SkillUITest, OneNodesDetailsAreOpenAtATime) {
    auto a = Node("A", 2);
    auto b = Node("B", 2);
    SkillUI* uiA = Show(*a, 2);
    SkillUI* uiB = Show(*b, 2);
    Frame();
    EXPECT_EQ(Popups(*uiA), std::make_pair(false, false));
    uiA->ShowDescriptionPopup();
    EXPECT_EQ(Popups(*uiA), std::make_pair(true, false));
    // Nothing closes A by hand here. Opening B has to do it.
    uiB->ShowDescriptionPopup();
    EXPECT_EQ(Popups(*uiA), std::make_pair(false, false));
    EXPECT_EQ(Popups(*uiB), std::make_pair(true, false));
    tree->CloseCurrentlyOpenedSkillUIDescriptionPopup();
    EXPECT_EQ(Popups(*uiB), std::make_pair(false, false));
}

TEST_F(SkillUITest, ALockedNodeOpensItsInfoUntilTheRequirementIsBought) {
    auto base = Node("Base", 1);
    auto next = Node("Next", 1);
    next->requiredSkills.push_back({base, 0});
    SkillUI* baseUI = Show(*base, 1);
    SkillUI* nextUI = Show(*next, 1);
    Frame();
    nextUI->ShowDescriptionPopup();
    EXPECT_EQ(Popups(*nextUI), std::make_pair(false, true));
    garage->SetMoney(100);
    baseUI->ShowDescriptionPopup();
    // The test does not call CheckLockedState(), so the screens themselves must have the lock
    // evaluated again between this purchase and the next opening.
    baseUI->BuySkill();
    nextUI->ShowDescriptionPopup();
    EXPECT_EQ(Popups(*nextUI), std::make_pair(true, false));
}

TEST_F(SkillUITest, BuyingTheLastLevelShowsItFullAndClosesThePrice) {
    auto node = Node("Guns", 3);
    SkillUI* ui = Show(*node, 3);
    // Storing the level after Show() still counts, as the screen reads it during Frame().
    store->SetInt("Skill_Guns_CurrentLevel", 2);
    Frame();
    EXPECT_EQ(ui->levelDisplay->text, "2/3");
    // The bars cover 0 to 1, 1 to 2 and 2 to 3. At level 2 the third is empty, which reads as its
    // minimum of 2.
    EXPECT_EQ(Bars(*ui), (std::vector<float>{1.0f, 2.0f, 2.0f})); // clamped to each bar's range
    garage->SetMoney(100);
    ui->ShowDescriptionPopup();
    // Pressing the button, rather than calling BuySkill(), also checks that the button is
    // connected to the purchase.
    ASSERT_TRUE(ui->buyButton->UIButton()->Press());
    EXPECT_EQ(ui->levelDisplay->text, "3/3");
    EXPECT_EQ(ui->buyButton->Price(), 0);
    EXPECT_EQ(Popups(*ui), std::make_pair(false, false));
    EXPECT_EQ(Bars(*ui), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    // Three levels of 5 add up to 15, and a full node has no further gain to show.
    EXPECT_EQ(ui->descriptionBuyDisplay->text, " <color=#52EA26>+15%</color> Damage");
}

TEST_F(SkillUITest, ARefusedPurchaseOnlyWritesItsLine) {
    auto node = Node("Guns", 2);
    SkillUI* ui = Show(*node, 1, 5.0f);
    Frame();
    ui->ShowDescriptionPopup();
    // One short of the price of 100. The popup is already open, so the check below shows that a
    // refusal does not close it.
    garage->SetMoney(99);
    engine::LogCapture log;
    ui->BuySkill();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Skill can't be bought!"));
    EXPECT_EQ(Popups(*ui), std::make_pair(true, false));
    EXPECT_EQ(node->CurrentLevel(), 0);
}

TEST_F(SkillUITest, OneLongBarShowsTheLevel) {
    auto node = Node("Guns", 5);
    store->SetInt("Skill_Guns_CurrentLevel", 2);
    SkillUI* ui = Show(*node, 1, 5.0f);
    Frame();
    // A bar that spans all five levels takes the level directly as its value.
    EXPECT_EQ(Bars(*ui), std::vector<float>{2.0f});
}

} // namespace
