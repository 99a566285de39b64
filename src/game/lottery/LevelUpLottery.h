#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/lottery/Lottery.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

class StatItem;
class WeaponController;

// The choice at every level-up: each card offers a stat upgrade drawn by a rarity rolled for the
// player's level, never two cards of one upgrade. The pool grows with the level's extensions, the
// equipped weapons' upgrades and follow-ups of claimed items; a claimed unique item leaves it.
// On the first level it also leads the player through the first two choices.
class LevelUpLottery : public Lottery {
public:
    static constexpr int rerollImprovement = 3;
    static constexpr int maxRerollImprovement = 5;
    static constexpr const char* ClaimedEvent = "LevelUpLotteryClaimed";
    static constexpr const char* ItemNameParameter = "LotteryItemName";
    static constexpr const char* CollectXpStep = "TutorialCollectXP";
    static constexpr const char* FirstLotteryStep = "TutorialFirstLevelUpLottery";
    static constexpr const char* SecondLotteryStep = "TutorialSecondLevelUpLottery";
    static constexpr const char* FirstLotteryText = "Level up! Let's choose this upgrade!";
    static constexpr const char* SecondLotteryText = "Level up! Choose an upgrade that you like!";
    static constexpr float secondLotteryExplainDelay = 1.0f;

    // Authored.
    std::vector<const StatItem*> baseStatItemPool;
    std::vector<const StatItem*> statItemPoolExtension1; // from level index 1 on
    std::vector<const StatItem*> statItemPoolExtension2; // from level index 2 on
    engine::Ref<engine::GameObject> expBarLevelUpShow;
    engine::Ref<engine::AudioSource> audioSourceSumUpLotteryStats;

    const std::vector<const StatItem*>& Pool() const { return baseStatItemPool; }
    const std::vector<const StatItem*>& RolledStatItems() const { return rolledStatItems; }
    // Levels a refresh adds to the rarity roll.
    static int RefreshBonus(int reRolls);

    void AddItemToBaseItemPool(const StatItem& item);

    void Open() override;
    void Close() override;
    void InitItemDisplays(int index) override;
    void Claim(int selectedIndex) override;
    void ClaimAll() override;
    void ResetList() override;

    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelUp(int level, float total);
    void OnWeaponEquipped(WeaponController& weapon);
    const StatItem* DrawItem(int index);
    const StatItem* DrawByRarity(Rarity rarity) const;
    void FillCard(LotteryItemDisplay& card, const StatItem& item, int index);
    void AddItem(const StatItem& item);
    void PlaySumUpSound();
    bool OnTutorialLevel() const;

    std::vector<const StatItem*> currentStatItemPool;
    std::vector<const StatItem*> rolledStatItems;
};

} // namespace game
