#pragma once

#include "game/garage/SkillData.h"
#include "game/stats/StatData.h"

namespace game {

class Stat;

// A skill node whose levels each add one stat value to every later run.
class SkillStatData : public SkillData {
public:
    static constexpr const char* BonusColorTag = "<color=#52EA26>";

    // Authored: value i is what level i + 1 adds.
    StatData statData;

    std::string DisplayName() const override;
    std::string Icon() const override;
    // Total so far and the next level's bonus, in the three forms of empty, partly bought and full.
    std::string Description() const override;

protected:
    void HandleLevelChange(int newLevel, int previousLevel) override;

private:
    const StatValue* ValueAt(int index) const;
    const Stat* OfferedStat() const;
};

} // namespace game
