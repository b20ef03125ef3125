/*
 * Answers permission checks from the `granted` set and merely records requests, so asking for a
 * permission never changes what a later check returns.
 */
#include "engine/services/LocalOperatingSystem.h"

#include "engine/platform/Log.h"

namespace engine {

int LocalOperatingSystem::CheckSelfPermission(const std::string& permission) const {
    return granted.count(permission) ? PermissionGranted : PermissionDenied;
}

void LocalOperatingSystem::RequestPermissions(const std::vector<std::string>& permissions, int requestCode) {
    ++requests_;
    lastRequested_ = permissions;
    std::string names;
    // The separator goes in only once there is a name before it: A and B give "A, B", and an empty
    // list gives no names.
    for (const std::string& p : permissions) names += (names.empty() ? "" : ", ") + p;
    Log::Info("Permission dialog asked (request " + std::to_string(requestCode) + "): " + names);
}

}  // namespace engine
