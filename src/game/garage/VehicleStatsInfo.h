#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"

#include <string>
#include <vector>

namespace game {

class StatController;
class StatItem;

// Rows of the previewed stats: name and signed value, coloured by how they compare with the base
// value of each stat.
class VehicleStatsInfo : public engine::Component {
public:
    // Authored. Row: child 0 the name label, child 1 the value label.
    engine::Template statRowTemplate;
    engine::Color positiveColor{0.32f, 0.92f, 0.15f, 1.0f};
    engine::Color negativeColor{1.0f, 0.35f, 0.3f, 1.0f};
    const StatItem* DefaultValuesStatItem = nullptr; // which rows appear, and their base values

    std::vector<engine::Ref<engine::GameObject>> StatInfos;

    void ShowVehicleStats(const StatController& statController);
    // Sign, absolute value, blank, unit: "+120 HP", "-10 %", "0 x".
    static std::string ValueText(float value, const std::string& unit);
};

} // namespace game
