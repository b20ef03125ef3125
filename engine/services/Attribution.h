#pragma once
// The install-attribution service: which campaign brought the player. The game gets a handle
// for its key, names the store the game came from, connects, and lets the service hear the ad
// revenue the ad-mediation service reports.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Enum.h"

namespace engine {

class AdMediation;

enum class AppStoreType : int32_t { unspecified = 0, googleplay = 1, amazon = 2, other = 3 };
inline constexpr EnumEntry<AppStoreType> kAppStoreTypeNames[] = {{AppStoreType::unspecified, "unspecified"},
                                                                 {AppStoreType::googleplay, "googleplay"},
                                                                 {AppStoreType::amazon, "amazon"},
                                                                 {AppStoreType::other, "other"}};
constexpr std::span<const EnumEntry<AppStoreType>> EnumMembers(AppStoreType) { return kAppStoreTypeNames; }

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void SetAppStoreType(AppStoreType store) = 0;
    virtual void Connect() = 0;
    // The mediation service's impressions (their revenue) reach attribution from now on.
    virtual void SubscribeMediationImpressions(AdMediation& mediation) = 0;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    // The handle for `key`; the same one for the same key.
    virtual std::shared_ptr<Attribution> GetInstance(std::string_view key) = 0;
};

}  // namespace engine
