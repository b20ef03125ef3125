#pragma once
// Where the store's vehicles go: the garage of the game scene, which the vehicles build. The
// store hands it a chosen vehicle and asks whether a vehicle item is the one it keeps; the
// hero's resurrection has it put its vehicles back.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class GameItemVehicle;

class VehicleGarage : public engine::Component {
public:
    // The scene's garage, or none.
    static VehicleGarage* Instance();

    virtual void SetVehicle(GameItemVehicle* vehicle) = 0;
    // Whether the bay's vehicle is the item's.
    virtual bool Keeps(const GameItemVehicle& vehicle) const = 0;
    virtual void ResetVehicle() = 0;
    virtual void ResetLuxuryVehicle() = 0;

protected:
    static inline engine::Ref<VehicleGarage> instance;
};

}  // namespace game
