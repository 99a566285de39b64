/*
 * Checks which weapons the weapon screen offers and what a claim does, on a car with one top and
 * one side slot. Both tests fill the pool before Begin, open the screen and read the cards through
 * Offered. Opening also removes weapons the car can no longer take from the pool itself, so a
 * claim changes what the next opening has to offer.
 */
#include "game/lottery/WeaponLottery.h"

#include "game/lottery/RunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lotterytest;

namespace {

class WeaponLotteryTest : public RunFixture {
protected:
    WeaponLotteryTest() : RunFixture(0, {WeaponSlotType::top, WeaponSlotType::side}) {
        lottery = Create<WeaponLottery>("WeaponLottery");
        lottery->UI = world.CreateGameObject("Screen");
        lottery->UI->SetActive(false);
        lottery->lotteryItemDisplays = Cards();
    }

    std::vector<std::string> Offered() const {
        std::vector<std::string> names;
        for (const auto& card : lottery->lotteryItemDisplays)
            names.push_back(card->IsEnabled() ? card->Name() : "locked");
        // Sorting makes the result independent of which card got which weapon. Capitals come
        // before small letters, so "locked" ends up last.
        std::sort(names.begin(), names.end());
        return names;
    }

    WeaponLottery* lottery = nullptr;
};

} // namespace

TEST_F(WeaponLotteryTest, OffersOnlyWeaponsTheCarCanStillMount) {
    const Weapon& mounted = MakeWeapon(1, "Minigun", WeaponSlotType::top);
    lottery->baseWeaponPool = {
        &MakeWeapon(2, "Shotgun", WeaponSlotType::top), &MakeWeapon(3, "Mines", WeaponSlotType::rear),
        &MakeWeapon(4, "Side Guns", WeaponSlotType::side), &MakeWeapon(5, "Minigun", WeaponSlotType::side)};
    Begin();
    player().EquipWeapon(mounted);
    lottery->Open();
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Side Guns", "locked", "locked"}))
        << "no rear mount, no free top slot, and a second Minigun by name";
    EXPECT_EQ(lottery->lotteryItemDisplays[0]->SlotInfoText(), "side");
    EXPECT_TRUE(Sent("WeaponLotteryOpened:Count_1"));
}

TEST_F(WeaponLotteryTest, TwoCandidatesForThreeCardsAndAClaimMountsTheWeapon) {
    lottery->baseWeaponPool = {&MakeWeapon(4, "Side Guns", WeaponSlotType::side),
                               &MakeWeapon(6, "Flamer", WeaponSlotType::side)};
    Begin();
    lottery->Open();
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Flamer", "Side Guns", "locked"}));
    // Either weapon may lie on the first card, so the expected one is read from the roll, whose
    // index matches the card's.
    const Weapon* chosen = lottery->RolledWeapons()[0];
    lottery->lotteryItemDisplays[0]->button->Press();
    EXPECT_TRUE(Sent("WeaponLotteryClaimed:WeaponId_" + std::to_string(chosen->Id)));
    // Index 1 is the side slot, second in the list given to the fixture.
    EXPECT_EQ(player().WeaponSlots[1]->EquippedWeapon()->WeaponData, chosen);
    lottery->Open();
    EXPECT_TRUE(lottery->baseWeaponPool.empty()) << "the side slot is taken: no side weapon is offered again";
    EXPECT_EQ(Offered(), (std::vector<std::string>{"locked", "locked", "locked"}));
    EXPECT_TRUE(Sent("WeaponLotteryOpened:Count_2"));
}
