#pragma once

namespace game {

// Where the driving controller reads how fast its car may go.
class IVehicleDataHolder {
public:
    virtual ~IVehicleDataHolder() = default;
    // Percent of the vehicle's nominal speed (100 = nominal).
    virtual float SpeedModificator() const = 0;
};

} // namespace game
