#pragma once
// One cheat of the hub's cheat list: the vehicle's name shown in the lists, the code dialled on
// the phone, and the vehicle object it spawns.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace game {

struct CheatsManager {
    std::string vehicleName;
    std::string vehicleCode;
    engine::Ref<engine::SceneObject> vehicleItemObject;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("vehicleName", &CheatsManager::vehicleName);
        v.Field("vehicleCode", &CheatsManager::vehicleCode);
        v.Field("vehicleItemObject", &CheatsManager::vehicleItemObject);
    }
};

}  // namespace game
