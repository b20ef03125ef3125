#pragma once
// The operating system on this machine: not Android (level 0) unless a test sets `level`;
// the permissions in `granted` are granted, every other is not. A permission dialog is not
// shown: each request goes to the log and is counted.

#include <set>
#include <string>
#include <vector>

#include "engine/services/OperatingSystem.h"

namespace engine {

class LocalOperatingSystem final : public OperatingSystemBridge {
public:
    int level = 0;
    std::set<std::string> granted;

    int AndroidLevel() const override { return level; }
    int CheckSelfPermission(const std::string& permission) const override;
    void RequestPermissions(const std::vector<std::string>& permissions, int requestCode) override;

    int PermissionRequests() const { return requests_; }
    const std::vector<std::string>& LastRequested() const { return lastRequested_; }

private:
    int requests_ = 0;
    std::vector<std::string> lastRequested_;
};

}  // namespace engine
