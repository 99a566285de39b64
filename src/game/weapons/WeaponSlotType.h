#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

// The mount a weapon needs on the car.
enum class WeaponSlotType : std::int32_t {
    top = 0,
    side = 1,
    mid = 2,
    rear = 3,
    front = 4,
};

// Names as the enumeration spells them, indexed by value; the weapon read-out shows them.
inline constexpr std::array<std::string_view, 5> kWeaponSlotTypeNames = {"top", "side", "mid", "rear",
                                                                         "front"};

// Empty for a value outside the enumeration.
inline std::string_view WeaponSlotTypeName(WeaponSlotType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kWeaponSlotTypeNames.size() ? kWeaponSlotTypeNames[index] : std::string_view{};
}

} // namespace game
