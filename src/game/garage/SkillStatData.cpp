/*
 * Gives a skill node its name, icon and text from the stat value on offer, and passes bought or
 * refunded values on to the skill tree's shared bonus. The display methods find their value
 * through IndexBasedOnLevel and ValueAt, and fall back to the node's own texts when there is no
 * stat. HandleLevelChange is called by the base class whenever the level changes.
 */
#include "game/garage/SkillStatData.h"

#include "engine/text/NumberFormat.h"
#include "game/garage/SkillTreeStatDataManager.h"
#include "game/services/NimboMath.h"
#include "game/stats/Stat.h"

namespace game {

namespace {
std::string Signed(float value) {
    return Nimbo::NimboMath::GetNumberWithSign(value, "");
}
} // namespace

// Null for an index outside the list: a node without levels asks for -1, and statData may hold
// fewer values than the node has levels.
const StatValue* SkillStatData::ValueAt(int index) const {
    if (index < 0 || index >= static_cast<int>(statData.StatValues.size())) return nullptr;
    return statData.StatValues[static_cast<std::size_t>(index)].get();
}

const Stat* SkillStatData::OfferedStat() const {
    const StatValue* value = ValueAt(IndexBasedOnLevel());
    return value ? value->Stat : nullptr;
}

std::string SkillStatData::DisplayName() const {
    const Stat* stat = OfferedStat();
    return stat ? stat->DisplayName : displayName;
}

std::string SkillStatData::Icon() const {
    const Stat* stat = OfferedStat();
    return stat ? stat->Icon : icon;
}

std::string SkillStatData::Description() const {
    const StatValue* offered = ValueAt(IndexBasedOnLevel());
    if (!offered || !offered->Stat) return SkillData::Description();
    // With three levels worth 5, 10 and 20, level 2 gives a total of 15 and offers 20; at level 3
    // the total of 35 stands alone.
    float total = 0.0f;
    for (int i = 0; i < CurrentLevel(); ++i)
        if (const StatValue* value = ValueAt(i)) total += value->Value;
    const std::string& unit = offered->Stat->Unit;
    std::string text;
    if (CurrentLevel() == 0) {
        text = Signed(offered->Value) + unit;
    } else if (CurrentLevel() == static_cast<int>(statData.StatValues.size())) {
        text = " ";
        text += BonusColorTag;
        text += Signed(total) + unit + "</color>";
    } else {
        text = engine::NumberFormat::General(total) + unit + " ";
        text += BonusColorTag;
        text += Signed(offered->Value) + unit + "</color>";
    }
    text += " ";
    text += SkillData::Description();
    return text;
}

// A bought level adds its value to the bonus of the running app; a refund takes the node's values
// out again, so the bonus agrees with the one the next start builds from the save.
void SkillStatData::HandleLevelChange(int newLevel, int previousLevel) {
    SkillTreeStatDataManager* manager = SkillTreeStatDataManager::Instance();
    // The level is already stored at this point, and ResetStats builds the bonus from the store.
    if (!manager) return;
    // Level n brings value n - 1, so going from level 1 to 3 adds values 1 and 2.
    for (int level = previousLevel + 1; level <= newLevel; ++level)
        if (level - 1 < static_cast<int>(statData.StatValues.size()))
            manager->AddStatValue(statData.StatValues[static_cast<std::size_t>(level - 1)]);
    // Going from level 3 to 0 takes out values 2, 1 and 0.
    for (int level = previousLevel; level > newLevel; --level)
        if (level - 1 < static_cast<int>(statData.StatValues.size()))
            manager->RemoveStatValue(statData.StatValues[static_cast<std::size_t>(level - 1)]);
}

} // namespace game
