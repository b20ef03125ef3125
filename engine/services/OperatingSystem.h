#pragma once
// The device's operating system as the game asks it things a phone decides: its Android level
// (0 where the game does not run on Android), whether a permission is granted, and the
// system's own dialog asking the player for permissions (its answer is not reported back).

#include <string>
#include <vector>

namespace engine {

class OperatingSystemBridge {
public:
    // What a permission check answers.
    static constexpr int PermissionGranted = 0;
    static constexpr int PermissionDenied = -1;

    virtual ~OperatingSystemBridge() = default;
    virtual int AndroidLevel() const = 0;
    virtual int CheckSelfPermission(const std::string& permission) const = 0;
    virtual void RequestPermissions(const std::vector<std::string>& permissions, int requestCode) = 0;
};

}  // namespace engine
