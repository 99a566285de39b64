/*
 * Offers stat upgrades on level-up and applies the chosen ones. The base Lottery runs the screen
 * and calls back into ResetList and InitItemDisplays for each deal. baseStatItemPool lasts across
 * deals and changes with level extensions, weapon upgrades and claims; currentStatItemPool is a
 * copy that a deal uses up, and rolledStatItems records what was drawn. Claim and ClaimAll take
 * their items from that record, hand them to the GameController and close the screen.
 */
#include "game/lottery/LevelUpLottery.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/core/GameController.h"
#include "game/core/LevelDataHolder.h"
#include "game/lottery/LotteryItemDisplay.h"
#include "game/player/Player.h"
#include "game/services/NimboEventManager.h"
#include "game/stats/Stat.h"
#include "game/stats/StatItem.h"
#include "game/tutorial/TutorialController.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>

namespace game {

namespace {

// Gives 0 when there is no player, which the rarity table treats like level 1.
int PlayerLevel() {
    const Player* player = Player::Instance();
    return player ? player->CurrentLevel() : 0;
}

// A tutorial step still to do on this device, with the tutorial there to run it.
TutorialController* PendingTutorial(const char* step) {
    TutorialController* tutorial = TutorialController::Instance();
    return tutorial && !TutorialController::IsStepDone(step) ? tutorial : nullptr;
}

void Append(std::vector<const StatItem*>& pool, const std::vector<const StatItem*>& items) {
    pool.insert(pool.end(), items.begin(), items.end());
}

} // namespace

// The bonus is capped: 0, 1 and 2 refreshes give 0, 3 and 5, since min(6, 5) is 5.
int LevelUpLottery::RefreshBonus(int refreshes) {
    return std::min(refreshes * rerollImprovement, maxRerollImprovement);
}

bool LevelUpLottery::OnTutorialLevel() const {
    const LevelDataHolder* data = LevelDataHolder::Instance();
    return data && data->LevelIndex() == 0;
}

void LevelUpLottery::Start() {
    Lottery::Start();
    if (Player* player = Player::Instance()) {
        player->LevelUp.Add(this, &LevelUpLottery::OnLevelUp);
        player->OnWeaponEquipped.Add(this, &LevelUpLottery::OnWeaponEquipped);
    }
    const int levelIndex = LevelDataHolder::Instance() ? LevelDataHolder::Instance()->LevelIndex() : 0;
    // The checks add up: level index 0 gets neither extension, index 1 the first, index 2 and
    // above both.
    if (levelIndex > 0) Append(baseStatItemPool, statItemPoolExtension1);
    if (levelIndex > 1) Append(baseStatItemPool, statItemPoolExtension2);
}

void LevelUpLottery::OnDestroy() {
    if (Player* player = Player::Instance()) {
        player->LevelUp.Remove(this, &LevelUpLottery::OnLevelUp);
        player->OnWeaponEquipped.Remove(this, &LevelUpLottery::OnWeaponEquipped);
    }
    Lottery::OnDestroy();
}

void LevelUpLottery::OnLevelUp(int /*level*/, float /*total*/) {
    Open();
}

void LevelUpLottery::OnWeaponEquipped(WeaponController& weapon) {
    // A weapon without data or without an upgrade item leaves the pool as it is.
    if (weapon.WeaponData && weapon.WeaponData->WeaponUpgradeItem)
        AddItemToBaseItemPool(*weapon.WeaponData->WeaponUpgradeItem);
}

void LevelUpLottery::AddItemToBaseItemPool(const StatItem& item) {
    baseStatItemPool.push_back(&item);
}

// With no openingDelay the base call deals the cards before it returns; otherwise the coroutine
// deals them later. The tutorial steps below therefore can't count on the cards being there.
void LevelUpLottery::Open() {
    if (expBarLevelUpShow) expBarLevelUpShow->SetActive(true);
    Lottery::Open();
    if (!OnTutorialLevel()) return;
    const int level = PlayerLevel();
    if (level == 1)
        if (TutorialController* tutorial = PendingTutorial(CollectXpStep))
            tutorial->CompleteTutorialStep(CollectXpStep);
    if (level == 2)
        if (TutorialController* tutorial = PendingTutorial(SecondLotteryStep))
            tutorial->ExplainTutorialStepDelayed(SecondLotteryStep, SecondLotteryText,
                                                 secondLotteryExplainDelay,
                                                 TutorialController::bigSpeechBubbleSize);
}

void LevelUpLottery::Close() {
    if (expBarLevelUpShow) expBarLevelUpShow->SetActive(false);
    Lottery::Close();
}

// Starts each deal from the full pool, so upgrades offered before a refresh can turn up again
// after it.
void LevelUpLottery::ResetList() {
    currentStatItemPool = baseStatItemPool;
    rolledStatItems.clear();
}

// Candidates of the rolled rarity; when none is left, the nearest lower rarity that has one, then
// the nearest higher, so a card is filled whenever the pool holds anything.
const StatItem* LevelUpLottery::DrawByRarity(Rarity rarity) const {
    const int rolled = static_cast<int>(rarity);
    // The rarities in the order they are tried: a rolled value of 2 gives 2, 1, 0, then 3 and on
    // up to unique.
    std::vector<int> order;
    for (int r = rolled; r >= 0; --r)
        order.push_back(r);
    for (int r = rolled + 1; r <= static_cast<int>(Rarity::unique); ++r)
        order.push_back(r);
    for (int r : order) {
        std::vector<const StatItem*> candidates;
        std::copy_if(currentStatItemPool.begin(), currentStatItemPool.end(), std::back_inserter(candidates),
                     [r](const StatItem* item) { return static_cast<int>(item->Rarity) == r; });
        // Entries of one rarity share the odds equally, so an item that is in the pool twice is
        // twice as likely as its neighbours. The pick relies on Range leaving out its upper bound:
        // 3 candidates need an index from 0 to 2.
        if (!candidates.empty())
            return candidates[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(candidates.size())))];
    }
    // Reached when no rarity has an item; InitItemDisplays avoids this by drawing only from a
    // non-empty pool.
    return nullptr;
}

// On the first level's first choice the first card shows the pool's last item, which the
// tutorial then points at.
const StatItem* LevelUpLottery::DrawItem(int index) {
    if (OnTutorialLevel() && index == 0 && PlayerLevel() == 1 &&
        !TutorialController::IsStepDone(FirstLotteryStep)) {
        if (TutorialController* tutorial = TutorialController::Instance())
            tutorial->ExplainTutorialStep(FirstLotteryStep, FirstLotteryText,
                                          TutorialController::bigSpeechBubbleSize);
        // back() needs a non-empty pool, which InitItemDisplays has checked by now.
        return currentStatItemPool.back();
    }
    // Refreshes count as extra levels: level 4 after one refresh rolls as level 7.
    return DrawByRarity(CalculateRarityByLevel(PlayerLevel() + RefreshBonus(reRolls)));
}

void LevelUpLottery::InitItemDisplays(int index) {
    LotteryItemDisplay* card = lotteryItemDisplays.at(static_cast<std::size_t>(index)).Get();
    if (!card) return;
    // Earlier cards use up the pool, so a small one leaves later cards locked: two different
    // upgrades on three cards enable the first two.
    card->SetIsEnabled(!currentStatItemPool.empty());
    if (!card->IsEnabled()) return;
    const StatItem* item = DrawItem(index);
    rolledStatItems.push_back(item);
    // Compares IdentifierBase rather than the pointer, so duplicates and other items with the same
    // base leave this deal too. The item itself stays usable, as the pool holds only pointers.
    std::erase_if(currentStatItemPool,
                  [item](const StatItem* other) { return other->IdentifierBase == item->IdentifierBase; });
    FillCard(*card, *item, index);
}

void LevelUpLottery::FillCard(LotteryItemDisplay& card, const StatItem& item, int index) {
    card.ShowStatItem(item);
    if (!item.StatValues.empty()) card.SetDescription(item.StatValues.front()->Stat->Description);
    card.SetButtonClick([this, index] { Claim(index); });
    card.Open();
}

void LevelUpLottery::Claim(int selectedIndex) {
    // Locked cards add nothing to rolledStatItems, so an index beyond its end is ignored.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(rolledStatItems.size())) return;
    if (OnTutorialLevel() && PlayerLevel() == 2)
        if (TutorialController* tutorial = PendingTutorial(SecondLotteryStep))
            tutorial->CompleteTutorialStep(SecondLotteryStep);
    const StatItem& item = *rolledStatItems[static_cast<std::size_t>(selectedIndex)];
    if (auto* events = Nimbo::NimboEventManager::Instance())
        events->TrackInGameEvent(ClaimedEvent, ItemNameParameter, item.Identifier());
    // Runs before Close, so listeners of Claimed are told after the item has been handed over.
    AddItem(item);
    PlaySumUpSound();
    for (int i = 0; i < static_cast<int>(lotteryItemDisplays.size()); ++i) {
        LotteryItemDisplay* card = lotteryItemDisplays[static_cast<std::size_t>(i)].Get();
        if (!card) continue;
        if (i == selectedIndex)
            card->Claim(true);
        else
            card->Close();
    }
    Close();
}

void LevelUpLottery::ClaimAll() {
    // AddItem changes the base pool, not rolledStatItems, so the loop can walk the record
    // directly.
    for (const StatItem* item : rolledStatItems)
        AddItem(*item);
    PlaySumUpSound();
    for (const auto& card : lotteryItemDisplays)
        if (card) card->Claim(true);
    Close();
}

void LevelUpLottery::AddItem(const StatItem& item) {
    if (auto* controller = GameController::Instance()) controller->AddStatData(item);
    // A unique item is taken out by address; other items stay and may be offered again.
    if (item.Unique) {
        const auto found = std::find(baseStatItemPool.begin(), baseStatItemPool.end(), &item);
        if (found != baseStatItemPool.end()) baseStatItemPool.erase(found);
    }
    // Joins the base pool, not the current copy, so it can appear from the next deal on.
    if (item.FollowUpItem) AddItemToBaseItemPool(*item.FollowUpItem);
}

void LevelUpLottery::PlaySumUpSound() {
    if (audioSourceSumUpLotteryStats) audioSourceSumUpLotteryStats->Play();
}

} // namespace game
