#pragma once
// The second banner network, which serves the bottom banner where the ad-mediation service
// does not: it starts once and says when it is up, and makes banners. A banner is made at a
// size and an edge of the screen for a unit, then loaded, shown, hidden and destroyed; it
// reports its load, the full-screen content it opens and what each impression paid. Sizes are
// in density-independent units. An implementation may report on any thread, so listeners that
// touch the world bring the call to the main thread first.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"

namespace engine {

struct BannerSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Anchored banners sit across the top or the bottom edge.
enum class BannerPosition : int32_t { Top = 0, Bottom = 1 };
inline constexpr EnumEntry<BannerPosition> kBannerPositionNames[] = {{BannerPosition::Top, "Top"}, {BannerPosition::Bottom, "Bottom"}};
constexpr std::span<const EnumEntry<BannerPosition>> EnumMembers(BannerPosition) { return kBannerPositionNames; }

// What one impression earned: micro-units of the currency.
struct BannerPaid {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

class Banner {
public:
    virtual ~Banner() = default;
    // Asks for an ad; the answer is OnBannerAdLoaded or OnBannerAdLoadFailed.
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; the object stays harmless to call.
    virtual void Destroy() = 0;

    Event<> OnBannerAdLoaded;
    Event<const std::string&> OnBannerAdLoadFailed;  // the network's message
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const BannerPaid&> OnAdPaid;
};

class BannerNetwork {
public:
    virtual ~BannerNetwork() = default;

    virtual void SetHasUserConsent(bool consent) = 0;
    // Starts the network; `completed` runs once it is up (also when it already was). Throws
    // when the network cannot start.
    virtual void Initialize(std::function<void()> completed) = 0;
    // The screen's full width.
    virtual int32_t FullWidth() const = 0;
    // The anchored adaptive banner's size at `width` for the screen's current orientation.
    virtual BannerSize AnchoredAdaptiveSize(int32_t width) const = 0;
    virtual std::shared_ptr<Banner> CreateBanner(std::string_view unit, BannerSize size, BannerPosition position) = 0;
};

}  // namespace engine
