#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class WeaponSlot;

// The HUD tile of one weapon slot: the weapon's icon under an overlay that shows how much of the
// attack interval is left. Weapons without an interval pulse instead.
class CooldownDisplay : public engine::Component {
public:
    engine::Ref<game::WeaponSlot> WeaponSlot; // set by its creator
    // The game draws icons as short badges of text.
    engine::Ref<engine::Text> Icon;

    // Authored.
    engine::Ref<engine::Image> cooldown; // filled radially

    void SetIcon(const std::string& icon);

    void Update() override;

private:
    float timer = 0.0f;
};

} // namespace game
