#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class WeaponSlot;

// The HUD tile of one weapon slot: the weapon's icon under an overlay that shows how much of the
// attack interval is left. Weapons without an interval pulse instead. A slot without a weapon
// shows its empty look instead: a free place waiting for a chest or a level-up.
class CooldownDisplay : public engine::Component {
public:
    engine::Ref<game::WeaponSlot> WeaponSlot; // set by its creator
    // The game draws icons as short badges of text.
    engine::Ref<engine::Text> Icon;

    // Authored.
    engine::Ref<engine::Image> cooldown;        // filled radially
    engine::Ref<engine::GameObject> weaponLook; // background, icon and overlay, optional
    engine::Ref<engine::GameObject> emptyLook;  // optional

    void SetIcon(const std::string& icon);

    void Update() override;

private:
    void ShowEmpty(bool empty);

    float timer = 0.0f;
};

} // namespace game
