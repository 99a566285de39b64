#pragma once

namespace game {

class JsonReader;
class ContentErrors;
struct GameContent;

// The pickups of pickups.json made into templates: the experience orb ("ExpOrb", a glowing
// diamond whose colour follows its amount) and the weapon chest ("WeaponChest", a box with a lid
// and an arrow pointing at it), both flying to the car along their curves.
struct PickupTemplates {
    static constexpr const char* kFile = "pickups.json";
    static constexpr const char* kExpOrb = "ExpOrb";
    static constexpr const char* kWeaponChest = "WeaponChest";

    static void Load(const JsonReader& root, GameContent& content, const ContentErrors& errors);
};

} // namespace game
