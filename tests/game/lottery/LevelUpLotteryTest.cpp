/*
 * Checks the choice of upgrades at a level-up: which items are offered, what claiming one does to
 * stats and pool, and how rewards refresh the offer or claim all of it. Tests fill the base pool
 * before Begin(), and LevelUp() then opens the lottery. The fixture replaces the chances by
 * certain rarities, which makes the offers predictable apart from their place on the cards.
 * Between two level-ups, tests that claim a card let time run so that the closing can end.
 */
#include "game/lottery/LevelUpLottery.h"

#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/lottery/RunFixture.h"
#include "game/tutorial/TutorialController.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lotterytest;

namespace {

// Every row gives one rarity for sure, chosen per row.
void OneRarityPerRow(Lottery& lottery, const std::function<Rarity(int row)>& rarityOfRow) {
    // The columns must stand in the numeric order of Rarity, because the loop below compares the
    // enum value with the column index.
    std::vector<float>* columns[] = {&lottery.RarityCommon, &lottery.RarityUncommon,  &lottery.RarityRare,
                                     &lottery.RarityEpic,   &lottery.RarityLegendary, &lottery.RarityUnique};
    // The new rows are appended, so chances already in the columns would otherwise come first and
    // be used in their place.
    for (std::vector<float>* column : columns)
        column->clear();
    // In each row one column gets 100 and the other five get 0.
    for (int row = 0; row < Lottery::rarityRows; ++row)
        for (int r = 0; r < 6; ++r)
            columns[r]->push_back(static_cast<int>(rarityOfRow(row)) == r ? 100.0f : 0.0f);
}

class LevelUpLotteryTest : public RunFixture {
protected:
    // The level index has to pass through the constructor to reach RunFixture. Derived fixtures
    // use it to run on level 0 or 2 instead of 3.
    explicit LevelUpLotteryTest(int levelIndex = 3) : RunFixture(levelIndex) {
        lottery = Create<LevelUpLottery>("LevelUpLottery");
        AddScreenAnimator(*lottery->gameObject());
        lottery->UI = world.CreateGameObject("Screen");
        lottery->UI->SetActive(false);
        lottery->lotteryItemDisplays = Cards();
        OneRarityPerRow(*lottery, [](int) { return Rarity::common; });
    }

    // Levels the player up once (the lottery opens at once: no delay).
    void LevelUp() { player().AddExp(player().NextLevelExpThreshold() - player().CurrentExperience()); }

    // Lists the cards from first to last, with "locked" for a card that has nothing to offer.
    std::vector<std::string> Offered() const {
        std::vector<std::string> names;
        for (const auto& card : lottery->lotteryItemDisplays)
            names.push_back(card->IsEnabled() ? card->Name() : "locked");
        return names;
    }

    // Counts by address, so items of the same name are kept apart and an item that joined twice
    // counts as 2.
    int Count(const StatItem& item) const {
        return static_cast<int>(std::count(lottery->Pool().begin(), lottery->Pool().end(), &item));
    }

    LevelUpLottery* lottery = nullptr;
};

class TutorialLevelLottery : public LevelUpLotteryTest {
protected:
    TutorialLevelLottery() : LevelUpLotteryTest(0) {}
};

} // namespace

TEST_F(LevelUpLotteryTest, OpensAtALevelUpInTheMenuStateAndFillsEveryCard) {
    for (const char* base : {"Speed", "Armor", "Damage"})
        lottery->baseStatItemPool.push_back(&Item(base, Rarity::common, StatType::DamageModifier, 10.0f));
    Begin();
    LevelUp();
    EXPECT_TRUE(lottery->IsOpen());
    EXPECT_EQ(states->CurrentGameState(), GameState::GameplayMenu);
    std::vector<std::string> offered = Offered();
    // Sorting makes the check independent of which card received which upgrade.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"Armor", "Damage", "Speed"})) << "one upgrade per card";
    const LotteryItemDisplay& card = *lottery->lotteryItemDisplays[0];
    // The text shows the present value of 100 and then what the card would add.
    EXPECT_EQ(card.DescriptionValue(), "100 % <color=#52EA26>+10 %</color>");
    EXPECT_EQ(card.Description(), StatOf(StatType::DamageModifier).Description);
}

TEST_F(LevelUpLotteryTest, OneUpgradePerIdentifierBaseAndLockedCardsWhenTheCandidatesRunOut) {
    // The three entries share one identifier, so whichever is drawn rules out the other two, and
    // two cards stay locked.
    lottery->baseStatItemPool = {&Item("Speed", Rarity::common), &Item("Speed", Rarity::rare),
                                 &Item("Speed", Rarity::common)};
    Begin();
    LevelUp();
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Speed", "locked", "locked"}));
    EXPECT_EQ(lottery->lotteryItemDisplays[1]->Description(), "locked");
}

TEST_F(LevelUpLotteryTest, ARarityWithoutCandidatesFallsToTheNearestLowerThenHigher) {
    // No candidate is epic. The first card falls to rare, the nearest lower rarity, the second
    // goes up to legendary, and the third finds nothing.
    OneRarityPerRow(*lottery, [](int) { return Rarity::epic; });
    const StatItem& rare = Item("Rare", Rarity::rare);
    const StatItem& legendary = Item("Legendary", Rarity::legendary);
    lottery->baseStatItemPool = {&legendary, &rare};
    Begin();
    LevelUp();
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Rare", "Legendary", "locked"}));
}

TEST_F(LevelUpLotteryTest, ClaimingAddsTheItemReportsItAndGivesTheGameBack) {
    const StatItem& damage = Item("Damage", Rarity::rare, StatType::DamageModifier, 25.0f);
    lottery->baseStatItemPool = {&damage};
    Begin();
    LevelUp();
    lottery->lotteryItemDisplays[0]->button->Press();
    // The base of 100 plus the 25 of the item.
    EXPECT_EQ(controller->GetStatValue(StatType::DamageModifier), 125.0f);
    EXPECT_TRUE(Sent("LevelUpLotteryClaimed:LotteryItemName_Damage_rare"));
    lottery->lotteryItemDisplays[0]->button->Press();
    EXPECT_EQ(controller->GetStatValue(StatType::DamageModifier), 125.0f) << "a spent card claims nothing";
}

TEST_F(LevelUpLotteryTest, PoolChangesOverTheRun) {
    StatItem& unique = Item("Nitro", Rarity::common);
    unique.Unique = true;
    const StatItem& followUp = Item("Vet", Rarity::common);
    StatItem& chain = Item("Gunner", Rarity::common);
    chain.FollowUpItem = &followUp;
    lottery->baseStatItemPool = {&unique, &chain};
    Begin();
    LevelUp();
    // The card is searched by name, since the item may lie on any of them.
    for (int i = 0; i < 3; ++i)
        if (lottery->lotteryItemDisplays[static_cast<std::size_t>(i)]->Name() == "Nitro")
            lottery->lotteryItemDisplays[static_cast<std::size_t>(i)]->button->Press();
    EXPECT_EQ(Count(unique), 0) << "a claimed unique item leaves the pool";
    Run(2.0f);
    // The chain item is not unique, so it stays in the pool and can be claimed again. Each claim
    // adds its follow-up once more.
    for (int claim = 0; claim < 2; ++claim) {
        LevelUp();
        for (const auto& card : lottery->lotteryItemDisplays)
            if (card->IsEnabled() && card->Name() == "Gunner") card->button->Press();
        Run(2.0f);
    }
    EXPECT_EQ(Count(followUp), 2) << "claimed twice, the follow-up joins twice";
}

TEST_F(LevelUpLotteryTest, ClaimAllAddsEveryCardAndDropsUniqueItems) {
    StatItem& unique = Item("Nitro", Rarity::common, StatType::DamageModifier, 5.0f);
    unique.Unique = true;
    lottery->baseStatItemPool = {&unique, &Item("Armor", Rarity::common, StatType::DamageModifier, 7.0f)};
    Begin();
    LevelUp();
    lottery->AdRewardReceived(Reward(Lottery::claimAllAdUnitName));
    // Both cards count at once: 100 + 5 + 7 = 112. The unique item leaves the pool as it would
    // after a single claim, but no claim event is sent for it.
    EXPECT_EQ(controller->GetStatValue(StatType::DamageModifier), 112.0f);
    EXPECT_EQ(Count(unique), 0);
    EXPECT_FALSE(Sent("LevelUpLotteryClaimed:LotteryItemName_Nitro_common"));
    lottery->AdRewardReceived(Reward("InGame_Revive"));
    EXPECT_EQ(controller->GetStatValue(StatType::DamageModifier), 112.0f) << "another placement is ignored";
}

TEST_F(LevelUpLotteryTest, EachRefreshRollsWithAHigherLevelUpToFive) {
    // Row r (player level r + 1) gives rarity (r / 2) mod 6: level 4 uncommon, 7 epic, 9 legendary.
    OneRarityPerRow(*lottery, [](int row) { return static_cast<Rarity>((row / 2) % 6); });
    for (int r = 0; r < 6; ++r)
        lottery->baseStatItemPool.push_back(
            &Item(std::string(RarityName(static_cast<Rarity>(r))), static_cast<Rarity>(r)));
    Begin();
    // Three level-ups, each with a claim and time to close, bring the player to level 3. The one
    // after the loop opens the lottery at level 4.
    for (int level = 1; level <= 3; ++level) {
        LevelUp();
        lottery->lotteryItemDisplays[0]->button->Press();
        Run(1.0f);
    }
    LevelUp();
    ASSERT_EQ(player().CurrentLevel(), 4);
    EXPECT_EQ(lottery->lotteryItemDisplays[0]->Rarity(), Rarity::uncommon);
    // The first refresh rolls as level 4 + 3 = 7, the second as 4 + 5 = 9. The third shows the
    // limit: with 9 levels added it would roll as 13, where row 12 gives common instead of
    // legendary.
    const std::pair<int, Rarity> refreshes[] = {
        {1, Rarity::epic}, {2, Rarity::legendary}, {3, Rarity::legendary}};
    for (auto [count, rarity] : refreshes) {
        lottery->AdRewardReceived(Reward(Lottery::refreshAdUnitName));
        EXPECT_EQ(lottery->ReRolls(), count);
        EXPECT_EQ(lottery->lotteryItemDisplays[0]->Rarity(), rarity) << count << " refreshes";
    }
    lottery->lotteryItemDisplays[0]->button->Press();
    Run(1.0f);
    EXPECT_EQ(states->CurrentGameState(), GameState::Gameplay) << "the end of the closing gives play back";
    LevelUp();
    EXPECT_EQ(lottery->ReRolls(), 0) << "a new opening starts without refreshes";
}

TEST(LevelUpLotteryRefresh, BonusIsThreeLevelsPerRefreshAtMostFive) {
    // Two refreshes would give 6 and are cut to 5, and from there the bonus stays the same.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 3}, {2, 5}, {3, 5}, {10, 5}};
    for (auto [refreshes, bonus] : cases)
        EXPECT_EQ(LevelUpLottery::RefreshBonus(refreshes), bonus) << refreshes;
}

TEST_F(LevelUpLotteryTest, TheEquippedWeaponsUpgradeJoinsThePool) {
    const StatItem& upgrade = Item("Ricochet", Rarity::rare);
    lottery->baseStatItemPool = {&Item("Armor", Rarity::common)};
    Begin();
    player().EquipWeapon(MakeWeapon(1, "Minigun", WeaponSlotType::top));
    EXPECT_EQ(lottery->Pool().size(), 1u) << "a weapon without an upgrade leaves the pool alone";
    // The upgrade is set while the weapon is already equipped. The slot is then emptied and the
    // weapon equipped again, because equipping is what brings the upgrade into the pool.
    weapons.back().WeaponUpgradeItem = &upgrade;
    player().WeaponSlots[0]->SetEquippedWeapon(nullptr);
    player().EquipWeapon(weapons.back());
    EXPECT_EQ(Count(upgrade), 1);
}

class ExtensionLottery : public LevelUpLotteryTest {
protected:
    ExtensionLottery() : LevelUpLotteryTest(2) {}
};

TEST_F(ExtensionLottery, LevelTwoAppendsBothExtensionsInOrder) {
    const StatItem& base = Item("Base", Rarity::common);
    const StatItem& first = Item("First", Rarity::common);
    const StatItem& second = Item("Second", Rarity::common);
    lottery->baseStatItemPool = {&base};
    lottery->statItemPoolExtension1 = {&first};
    lottery->statItemPoolExtension2 = {&second};
    Begin();
    // Comparing whole vectors also checks the order: the base pool, then the first extension, then
    // the second.
    EXPECT_EQ(lottery->Pool(), (std::vector<const StatItem*>{&base, &first, &second}));
}

TEST_F(TutorialLevelLottery, TheFirstChoiceOffersTheLastItemAndTheTutorialPointsAtIt) {
    auto* tutorial = Create<TutorialController>("Tutorial");
    tutorial->tutorialTextDisplay = engine::DefaultControls::CreateText("Bubble", nullptr, "");
    for (const char* base : {"A", "B", "C", "D", "E"})
        lottery->baseStatItemPool.push_back(&Item(base, Rarity::common));
    Begin();
    LevelUp();
    // On level 0 the first card holds the last of the five items in the pool, so the tutorial text
    // can refer to a fixed card.
    EXPECT_EQ(lottery->lotteryItemDisplays[0]->Name(), "E");
    EXPECT_EQ(tutorial->tutorialTextDisplay->text, "Level up! Let's choose this upgrade!");
    EXPECT_EQ(engine::PreferenceStore::Instance()->GetInt("TutorialCollectXP", 0), 1)
        << "the first level-up completes the experience step";
}
