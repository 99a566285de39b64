/*
 * Rebuilds a panel of stat rows on each call: the old rows are removed first, then one row is made
 * per usable entry of DefaultValuesStatItem. That item decides which stats appear, in what order
 * and with what base, while the number shown comes from the StatController passed in.
 */
#include "game/garage/VehicleStatsInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/services/NimboMath.h"
#include "game/stats/Stat.h"
#include "game/stats/StatController.h"
#include "game/stats/StatItem.h"

#include <cmath>

namespace game {

namespace {

engine::Text* RowLabel(engine::GameObject& row, int child) {
    if (row.transform().childCount() <= child) return nullptr;
    return row.transform().GetChild(child)->gameObject()->GetComponent<engine::Text>();
}

// Rows go at once, so the new ones are the only children the panel lays out this frame.
void RemoveRows(engine::GameObject& panel, std::vector<engine::Ref<engine::GameObject>>& rows) {
    // Walks a copy of the child list, because SetParent(nullptr) takes each child out of the list
    // itself. Every child goes, whether rows holds it or not.
    for (engine::Transform* child : engine::PooledVector<engine::Transform*>(panel.transform().children())) {
        child->SetParent(nullptr);
        engine::Destroy(child->gameObject());
    }
    rows.clear();
}

} // namespace

std::string VehicleStatsInfo::ValueText(float value, const std::string& unit) {
    // The sign is written separately, so fabs keeps out a second minus: -10 gives "-" and then
    // "10".
    return Nimbo::NimboMath::GetNumberSign(value) + engine::NumberFormat::General(std::fabs(value)) + " " +
           unit;
}

void VehicleStatsInfo::ShowVehicleStats(const StatController& statController) {
    RemoveRows(*gameObject(), StatInfos);
    if (!DefaultValuesStatItem || !statRowTemplate) return;
    for (const StatValuePtr& base : DefaultValuesStatItem->StatValues) {
        if (!base || !base->Stat) continue;
        engine::GameObject* row = statRowTemplate.Instantiate(&transform());
        StatInfos.emplace_back(row);
        if (engine::Text* name = RowLabel(*row, 0)) name->text = base->Stat->DisplayName;
        const float n = statController.GetStatValue(base->Stat->Type);
        engine::Text* value = RowLabel(*row, 1);
        if (!value) continue;
        value->text = ValueText(n, base->Stat->Unit);
        // A higher number counts as better for every stat: with base 100, 120 gets positiveColor,
        // 80 negativeColor and exactly 100 white.
        value->color = n < base->Value   ? negativeColor
                       : n > base->Value ? positiveColor
                                         : engine::Color::white();
    }
}

} // namespace game
