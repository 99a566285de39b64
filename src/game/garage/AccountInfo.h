#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace game {

// The player's account level, counted from 0, and a bar of the experience gained within it.
class AccountInfo : public engine::Component {
public:
    static constexpr const char* AccountXpKey = "AccountXp";

    // Authored
    engine::Ref<engine::Slider> accountXpSlider;
    engine::Ref<engine::Text> levelDisplay;
    // Entry i: the experience level i takes. At least one.
    std::vector<int> accountLevelThresholds;

    int currentAccountLevel = 0;
    int currentAccountXp = 0;

    void UpdateAccountLevel();
    void Start() override { UpdateAccountLevel(); }

private:
    void ShowBar(float start, float end, float value);
};

} // namespace game
