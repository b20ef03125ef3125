#pragma once
// The ad-mediation service as the game meets it: the player's consent, start-up, and five ad
// formats with their callbacks. Two of them are views laid over the game (the bottom banner
// and the medium rectangle), three are full-screen (interstitial, rewarded, app-open). Ads
// are asked for by unit identifier and shown under a placement name. Every callback is an
// event of its format; an implementation may raise them on any thread, so listeners that
// touch the world bring them to the main thread first.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace engine {

enum class AdFormat : int32_t { Banner = 0, MRec = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4 };
inline constexpr EnumEntry<AdFormat> kAdFormatNames[] = {{AdFormat::Banner, "Banner"},
                                                         {AdFormat::MRec, "MRec"},
                                                         {AdFormat::Interstitial, "Interstitial"},
                                                         {AdFormat::Rewarded, "Rewarded"},
                                                         {AdFormat::AppOpen, "AppOpen"}};
constexpr std::span<const EnumEntry<AdFormat>> EnumMembers(AdFormat) { return kAdFormatNames; }

// Why an ad did not load or show.
enum class AdErrorCode : int32_t {
    Unspecified = 0,
    NoFill = 1,
    NetworkError = 2,
    NetworkTimeout = 3,
    FullscreenAdAlreadyShowing = 4,
    FullscreenAdNotReady = 5,
    DontKeepActivitiesEnabled = 6,
};
inline constexpr EnumEntry<AdErrorCode> kAdErrorCodeNames[] = {{AdErrorCode::Unspecified, "Unspecified"},
                                                               {AdErrorCode::NoFill, "NoFill"},
                                                               {AdErrorCode::NetworkError, "NetworkError"},
                                                               {AdErrorCode::NetworkTimeout, "NetworkTimeout"},
                                                               {AdErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
                                                               {AdErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
                                                               {AdErrorCode::DontKeepActivitiesEnabled, "DontKeepActivitiesEnabled"}};
constexpr std::span<const EnumEntry<AdErrorCode>> EnumMembers(AdErrorCode) { return kAdErrorCodeNames; }

// Where a view sits on the screen.
enum class AdViewPosition : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};
inline constexpr EnumEntry<AdViewPosition> kAdViewPositionNames[] = {
    {AdViewPosition::TopLeft, "TopLeft"},         {AdViewPosition::TopCenter, "TopCenter"},
    {AdViewPosition::TopRight, "TopRight"},       {AdViewPosition::Centered, "Centered"},
    {AdViewPosition::CenterLeft, "CenterLeft"},   {AdViewPosition::CenterRight, "CenterRight"},
    {AdViewPosition::BottomLeft, "BottomLeft"},   {AdViewPosition::BottomCenter, "BottomCenter"},
    {AdViewPosition::BottomRight, "BottomRight"}};
constexpr std::span<const EnumEntry<AdViewPosition>> EnumMembers(AdViewPosition) { return kAdViewPositionNames; }

struct AdInfo {
    std::string adUnitIdentifier;
    std::string format;
    std::string networkName;
    std::string placement;
    double revenue = 0.0;  // of one impression, in US dollars
};

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

struct AdReward {
    std::string label;
    int32_t amount = 0;
};

// The callbacks of one format. Not every format raises every one: only rewarded ads have a
// reward, only views are clicked in place.
struct AdFormatEvents {
    Event<const AdInfo&> loaded;
    Event<const AdError&> loadFailed;
    Event<const AdError&, const AdInfo&> displayFailed;
    Event<const AdInfo&> displayed;
    Event<const AdInfo&> clicked;
    Event<const AdInfo&> hidden;
    Event<const AdInfo&> revenuePaid;
    Event<const AdReward&, const AdInfo&> rewardReceived;
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // --- Consent and start-up.
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetExtraParameter(std::string_view key, std::string_view value) = 0;
    // Starts the service; `initialized` is raised once it is up.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;
    // Pixels per density-independent unit.
    virtual float ScreenDensity() const = 0;
    // The height the service gives a banner, in density-independent units (0 when unknown).
    virtual float BannerLayoutHeight() const = 0;

    // --- Views (Banner and MRec). A view is created once per unit, then loaded, shown and
    // hidden; created at a position or at a point in density-independent units.
    virtual void CreateAdView(AdFormat format, std::string_view unit, AdViewPosition position) = 0;
    virtual void CreateAdView(AdFormat format, std::string_view unit, float x, float y) = 0;
    virtual void SetAdViewWidth(std::string_view unit, float width) = 0;
    virtual void SetAdViewPlacement(std::string_view unit, std::string_view placement) = 0;
    virtual void SetAdViewExtraParameter(std::string_view unit, std::string_view key, std::string_view value) = 0;
    virtual void SetAdViewBackgroundColor(std::string_view unit, Color color) = 0;
    virtual void LoadAdView(std::string_view unit) = 0;
    virtual void ShowAdView(std::string_view unit) = 0;
    virtual void HideAdView(std::string_view unit) = 0;
    virtual void DestroyAdView(std::string_view unit) = 0;

    // --- Full-screen formats (Interstitial, Rewarded, AppOpen).
    virtual void LoadFullScreenAd(AdFormat format, std::string_view unit) = 0;
    virtual bool IsFullScreenAdReady(AdFormat format, std::string_view unit) const = 0;
    virtual void ShowFullScreenAd(AdFormat format, std::string_view unit, std::string_view placement) = 0;

    Event<> initialized;
    AdFormatEvents& Events(AdFormat format) { return events_[size_t(format)]; }

private:
    std::array<AdFormatEvents, 5> events_;
};

}  // namespace engine
