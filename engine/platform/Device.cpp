/*
 * Hands all callers one shared, mutable device record, built on first use.
 */
#include "engine/platform/Device.h"

namespace engine {

DeviceInfo& Device() {
    static DeviceInfo device;
    return device;
}

}  // namespace engine
