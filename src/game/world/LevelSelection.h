#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <vector>

namespace engine {
class Button;
}

namespace game {

struct Level;

// The level map's list form: one button per level in a panel (the component's first child);
// levels beyond the unlocked one cannot be pressed.
class LevelSelection : public engine::Component {
public:
    // Authored
    std::vector<const Level*> Levels; // display order; a level's list index is what it starts
    engine::Template LevelButtonPrefab;
    engine::Ref<engine::GameObject> ButtonHolder;

    const std::vector<engine::Ref<engine::Button>>& Buttons() const { return buttons; }
    void ShowLevelSelection(bool value);

    void Start() override;

private:
    std::vector<engine::Ref<engine::Button>> buttons;
};

} // namespace game
