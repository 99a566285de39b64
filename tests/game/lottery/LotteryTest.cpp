/*
 * Checks how the lottery turns a roll into a rarity, how its screen opens, sounds, offers videos
 * and closes, and how a single card shows its values and locks. The roll and colour tests need no
 * world and call the code directly. The screen and card tests build a scene on RunFixture, wake it
 * with Begin and then move time with Run, since delays, animation events and count-ups take ticks
 * to finish. Opening a screen sets the state to GameplayMenu, and play comes back with the end of
 * the closing animation.
 */
#include "game/lottery/Lottery.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/lottery/RarityInfo.h"
#include "game/lottery/RunFixture.h"
#include "game/services/NimboAdsManager.h"
#include "platform/ads/FakeAdMediation.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lotterytest;

namespace {

// Rows with the given chances on level 1 (row 0) and on level 30 (row 29), zero elsewhere.
std::unique_ptr<Lottery> Table(std::array<float, 5> first, std::array<float, 5> last) {
    auto table = std::make_unique<Lottery>();
    Lottery& lottery = *table;
    // The pointers stand in the order of the chances, common to legendary, so index r means the
    // same rarity in the columns and in both arrays.
    std::vector<float>* columns[] = {&lottery.RarityCommon, &lottery.RarityUncommon, &lottery.RarityRare,
                                     &lottery.RarityEpic, &lottery.RarityLegendary};
    for (std::size_t r = 0; r < 5; ++r) {
        columns[r]->assign(Lottery::rarityRows, 0.0f);
        columns[r]->front() = first[r];
        columns[r]->back() = last[r];
    }
    return table;
}

} // namespace

TEST(LotteryRarity, RollsAgainstTheRowOfTheLevelWithTiesToTheLowerRarity) {
    // The bands of the first row end at 60, 85, 95, 99 and 100. A roll takes the first band whose
    // end it does not pass, so 60 is still common and 60.5 is uncommon. The short table ends at
    // 99.5, so a roll of 100 falls past its last band and gives unique.
    const auto fullTable = Table({60, 25, 10, 4, 1}, {0, 0, 0, 0, 100});
    const auto shortTable = Table({60, 25, 10, 4, 0.5f}, {0, 0, 0, 0, 0});
    const Lottery& full = *fullTable;
    const Lottery& short_ = *shortTable;
    struct Case {
        const Lottery& table;
        float roll;
        int level;
        Rarity expected;
    };
    // Levels 0 and -3 use the row of level 1, and 45 uses that of level 30. Level 2 has a row of
    // zeros, where a roll of 50 passes each band and ends as unique.
    const Case cases[] = {
        {full, 0.0f, 1, Rarity::common},       {full, 60.0f, 1, Rarity::common},
        {full, 60.5f, 1, Rarity::uncommon},    {full, 85.0f, 1, Rarity::uncommon},
        {full, 95.0f, 1, Rarity::rare},        {full, 99.0f, 1, Rarity::epic},
        {full, 100.0f, 1, Rarity::legendary},  {short_, 100.0f, 1, Rarity::unique},
        {short_, 99.5f, 1, Rarity::legendary}, {full, 60.0f, 0, Rarity::common},
        {full, 60.5f, 0, Rarity::uncommon},    {full, 50.0f, -3, Rarity::common},
        {full, 50.0f, 30, Rarity::legendary},  {full, 50.0f, 45, Rarity::legendary},
        {full, 50.0f, 2, Rarity::unique},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.table.RarityOfRoll(c.roll, c.level), c.expected)
            << "roll " << c.roll << " at level " << c.level;
}

TEST(RarityInfo, ColoursInRarityOrder) {
    const std::vector<engine::Color> colours = RarityInfo::TextColors();
    ASSERT_EQ(colours.size(), 6u);
    EXPECT_NEAR(colours[0].r * 255.0f, 172.0f, 1e-3f);
    EXPECT_NEAR(RarityInfo::GetColorOfRarity(Rarity::rare).b * 255.0f, 255.0f, 1e-3f);
    EXPECT_NEAR(RarityInfo::GetColorOfRarity(Rarity::unique).g * 255.0f, 23.0f, 1e-3f);
}

class LotteryScreenTest : public RunFixture {
protected:
    // Call it before Begin, which raises the play count stored under "Ftue" plus the object's name
    // and shows or hides the ad buttons by it. Name, buttons and animator have to be in place by
    // then.
    Lottery* MakeLottery(const char* name) {
        Lottery* lottery = Create<Lottery>(name);
        AddScreenAnimator(*lottery->gameObject());
        lottery->UI = world.CreateGameObject("Screen");
        lottery->UI->SetActive(false);
        lottery->AdButton1 = world.CreateGameObject("ClaimAll");
        lottery->AdButton2 = world.CreateGameObject("Refresh");
        return lottery;
    }
};

TEST_F(LotteryScreenTest, AdButtonsShowFromTheSecondLevelPlayedWithTheLottery) {
    // A stored 1 stands for one earlier level. Begin raises it to 2, which shows the buttons; the
    // other screen goes from 0 to 1 and keeps them hidden.
    engine::PreferenceStore::Instance()->SetInt("FtueSecondScreen", 1);
    Lottery* first = MakeLottery("FirstScreen");
    Lottery* second = MakeLottery("SecondScreen");
    Begin();
    EXPECT_EQ(engine::PreferenceStore::Instance()->GetInt("FtueFirstScreen", 0), 1);
    EXPECT_FALSE(first->AdButton1->activeSelf());
    EXPECT_FALSE(first->AdButton2->activeSelf());
    EXPECT_EQ(engine::PreferenceStore::Instance()->GetInt("FtueSecondScreen", 0), 2);
    EXPECT_TRUE(second->AdButton1->activeSelf());
    EXPECT_TRUE(second->AdButton2->activeSelf());
}

TEST_F(LotteryScreenTest, WaitsItsDelayAndForPlayThenHoldsTheMenuUntilTheCloseEnds) {
    Lottery* lottery = MakeLottery("Screen");
    lottery->openingDelay = 1.0f;
    Begin();
    lottery->Open();
    // The delay of 1 s runs out during the 1.5 s of pause, yet the screen holds back. The 0.1 s of
    // play that follows is enough to open it, so the delay does not start again.
    states->SetState(GameState::Paused);
    Run(1.5f);
    EXPECT_FALSE(lottery->IsShowing()) << "not while paused";
    states->SetState(GameState::Gameplay);
    Run(0.1f);
    EXPECT_TRUE(lottery->IsOpen());
    EXPECT_EQ(states->CurrentGameState(), GameState::GameplayMenu);
    int claimed = 0;
    lottery->Claimed.Add([&claimed] { ++claimed; });
    lottery->Claim(0);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(states->CurrentGameState(), GameState::GameplayMenu) << "play resumes with the closing's end";
    states->SetState(GameState::Paused);
    // Four times the 0.5 s of the close clip: the screen would be gone by now if the animator
    // still ran.
    Run(2.0f);
    EXPECT_TRUE(lottery->IsShowing()) << "a paused game freezes the closing";
    states->Unpause();
    Run(1.0f);
    EXPECT_FALSE(lottery->IsShowing());
    EXPECT_EQ(states->CurrentGameState(), GameState::Gameplay);
}

// The deal rattles, the cards settle with a click once the screen is in, and a refresh sounds anew.
TEST_F(LotteryScreenTest, TheDealItsEndAndARefreshAreHeard) {
    Lottery* lottery = MakeLottery("Screen");
    auto sound = [&] {
        auto* source = lottery->gameObject()->AddComponent<engine::AudioSource>();
        source->SetClip({"clip", 1.0f});
        // A source already playing after Begin would hide whether Open or the refresh started it.
        source->SetPlayOnAwake(false);
        return source;
    };
    lottery->rollSound = sound();
    lottery->rollFinishedSound = sound();
    lottery->refreshSound = sound();
    Begin();
    lottery->Open();
    EXPECT_TRUE(lottery->rollSound->isPlaying());
    EXPECT_FALSE(lottery->rollFinishedSound->isPlaying()) << "the cards are still coming in";
    // The open clip raises RollFinished at 0.3 s, and 20 ticks of 0.02 s go past it.
    Run(0.4f);
    EXPECT_TRUE(lottery->rollFinishedSound->isPlaying());
    EXPECT_FALSE(lottery->refreshSound->isPlaying());
    lottery->AdRewardReceived(Reward(Lottery::refreshAdUnitName));
    EXPECT_TRUE(lottery->refreshSound->isPlaying());
}

// Videos load only on request: the offers up, one is asked for, and another after each watched.
TEST_F(LotteryScreenTest, AVideoIsMadeReadyWhileTheVideoOffersAreUp) {
    platform::FakeAdMediation mediation;
    Create<Nimbo::NimboAdsManager>("ThirdParty");
    auto loads = [&] { return std::count(mediation.calls.begin(), mediation.calls.end(), "load rewarded"); };
    engine::PreferenceStore::Instance()->SetInt("FtueSecond", 1);
    Lottery* first = MakeLottery("First"); // its first level: no offers
    Lottery* second = MakeLottery("Second");
    Begin();
    first->Open();
    EXPECT_EQ(loads(), 0);
    first->Close();
    Run(1.0f);
    second->Open();
    EXPECT_EQ(loads(), 1);
    second->AdRewardReceived(Reward(Lottery::refreshAdUnitName));
    EXPECT_EQ(loads(), 2);
}

TEST_F(LotteryScreenTest, AScreenWithNothingToOfferCanBeLeft) {
    Lottery* lottery = MakeLottery("Screen");
    lottery->lotteryItemDisplays = Cards();
    // A locked card cannot be pressed, so the continue button has to appear, or the player would
    // be stuck in the menu state.
    for (const auto& card : lottery->lotteryItemDisplays)
        card->SetIsEnabled(false);
    lottery->continueButton = world.CreateGameObject("Continue");
    Begin();
    lottery->Open();
    ASSERT_TRUE(lottery->continueButton->activeSelf());
    lottery->Close();
    EXPECT_FALSE(lottery->continueButton->activeSelf());
    Run(1.0f);
    EXPECT_EQ(states->CurrentGameState(), GameState::Gameplay);
}

class CardTest : public RunFixture {
protected:
    CardTest() {
        card = Cards(1)[0].Get();
        Begin();
    }
    LotteryItemDisplay* card = nullptr;
};

TEST_F(CardTest, ValueLinesWriteBaseAndChangeInGreen) {
    struct Case {
        float base, change;
        const char* unit;
        const char* line;
    };
    // A change above 0 gets a plus, -2 brings its own minus and 0 has no sign. Decimals are
    // written where there are some, as in 12.5.
    const Case cases[] = {
        {100, 10, "%", "100 % <color=#52EA26>+10 %</color>"},
        {5, -2, "m", "5 m <color=#52EA26>-2 m</color>"},
        {12.5f, 0, "HP", "12.5 HP <color=#52EA26>0 HP</color>"},
    };
    for (const Case& c : cases) {
        card->SetValues(c.base, c.change, c.unit);
        EXPECT_EQ(card->DescriptionValue(), c.line);
    }
}

TEST_F(CardTest, CountUpEndsWithTheRoundedNewValueInGreen) {
    card->SetIsEnabled(true);
    card->SetValues(100, 10, "%");
    card->Claim(true);
    // After 0.2 s a part of the change still stands behind the base. After 0.6 s in all the count
    // is over and 100 + 10 is left as 110.
    Run(0.2f);
    EXPECT_TRUE(card->IsSummingUp());
    EXPECT_NE(card->DescriptionValue().find("<color=#52EA26>+"), std::string::npos)
        << card->DescriptionValue();
    Run(0.4f);
    EXPECT_FALSE(card->IsSummingUp());
    EXPECT_EQ(card->DescriptionValue(), "<color=#52EA26>110 %</color>");
    card->SetValues(3, -2, "m");
    card->Claim(true);
    world.Tick(0.02f);
    EXPECT_FALSE(card->IsSummingUp()) << "a change of 0 or less ends on its first frame";
}

TEST_F(CardTest, ALockedCardOffersNothing) {
    auto* animator = card->gameObject()->AddComponent<engine::Animator>();
    // The click handler and the slot text are set first so that locking has something to undo: the
    // handler is removed and the panel around the text is switched off.
    card->SetButtonClick([] {});
    card->SetSlotInfoText("side");
    card->SetIsEnabled(false);
    EXPECT_EQ(card->Description(), "locked");
    EXPECT_EQ(card->Name(), "");
    EXPECT_FALSE(card->button->interactable);
    EXPECT_FALSE(card->iconFrame->gameObject()->activeSelf());
    EXPECT_EQ(card->button->onClick.Count(), 0u);
    EXPECT_FALSE(card->slotInfoText->transform().parent()->gameObject()->activeSelf());
    card->Open();
    card->Claim(false);
    EXPECT_FALSE(animator->IsInState(LotteryItemDisplay::AppearState));
    EXPECT_FALSE(animator->IsInState(LotteryItemDisplay::SelectState));
}

TEST_F(CardTest, RarityPicksFrameBackgroundAndLabelColour) {
    card->SetRarity(Rarity::epic);
    EXPECT_EQ(card->rarityDisplay->text, "epic");
    EXPECT_EQ(card->rarityDisplay->color.r, RarityInfo::GetColorOfRarity(Rarity::epic).r);
    // Epic is the fourth rarity, hence index 3. The fixture's colours differ in red alone, 0.4 for
    // this one, so comparing r is enough to catch a wrong index.
    EXPECT_EQ(card->iconFrame->color.r, card->iconFrames[3].r);
    EXPECT_EQ(card->Background().r, card->backgrounds[3].r);
    card->SetSlotInfoText("rear");
    EXPECT_TRUE(card->slotInfoText->transform().parent()->gameObject()->activeSelf());
    card->SetSlotInfoText("");
    EXPECT_FALSE(card->slotInfoText->transform().parent()->gameObject()->activeSelf());
}
