#pragma once
// The native-ads service: an ad handed over as its parts (a headline, a line of text, the
// button's words, the advertiser and a colour), which a board in the world lays out itself.
// An ad is asked for by unit and answered once, with the ad or with none (no fill); an ad put
// on show is reported as an impression. An implementation may answer on any thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

struct NativeAd {
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string advertiser;
    Color colour = Color::white;
};

class NativeAdService {
public:
    virtual ~NativeAdService() = default;
    virtual void Load(std::string_view unit, std::function<void(std::optional<NativeAd>)> answered) = 0;
    virtual void RecordImpression(std::string_view unit, const NativeAd& ad) = 0;
};

}  // namespace engine
