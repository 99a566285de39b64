#pragma once

#include "game/lottery/Lottery.h"

#include <vector>

namespace game {

struct Weapon;

// The choice a weapon chest opens: each card offers a weapon the car can still mount (a free slot
// of its type, no weapon of that name mounted), drawn uniformly. Claiming mounts it.
class WeaponLottery : public Lottery {
public:
    static constexpr const char* OpenedEvent = "WeaponLotteryOpened";
    static constexpr const char* CountParameter = "Count";
    static constexpr const char* ClaimedEvent = "WeaponLotteryClaimed";
    static constexpr const char* WeaponIdParameter = "WeaponId";

    // Authored: the weapons this level can offer.
    std::vector<const Weapon*> baseWeaponPool;

    const std::vector<const Weapon*>& RolledWeapons() const { return rolledWeapons; }
    int OpenLotteryCount() const { return openLotteryCount; }

    // Drops the weapons of w's slot type from the pool once the car has no free slot of it.
    void CheckFreeWeaponSlots(const Weapon& w);

    void Open() override;
    void InitItemDisplays(int index) override;
    void Claim(int selectedIndex) override;
    void ResetList() override;

    void Start() override;

private:
    std::vector<const Weapon*> currentWeaponPool;
    std::vector<const Weapon*> rolledWeapons;
    int openLotteryCount = 0;
};

} // namespace game
