#pragma once
// The native-ads service on this machine: no ad service is reached. Its ads are the game's own
// house ads, read from the catalogue "Resources/Ads/HouseAds" of the content folder:
//
//   {"ads": [{"headline": "THE GARAGE IS OPEN", "body": "Tune any car you take",
//             "callToAction": "FIND IT", "advertiser": "City", "colour": [0.9, 0.5, 0.1, 1]}]}
//
// Each load answers, at the next services tick, the next ad of the catalogue in turn, so a
// board that fetches again shows another one. A missing or damaged catalogue is logged once
// and every load answers no fill; an entry without a headline is skipped with a line.
// Impressions are counted. Main thread only; it runs when the world's services tick.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/NativeAds.h"

namespace engine {

class LocalNativeAds final : public NativeAdService {
public:
    static constexpr const char* CatalogueResource = "Ads/HouseAds";

    void Load(std::string_view unit, std::function<void(std::optional<NativeAd>)> answered) override;
    void RecordImpression(std::string_view unit, const NativeAd& ad) override;

    void Update();

    // Reads a catalogue's text; false with the reason when it is not one. Entries that are
    // not ads are left out, each with a line in `skipped`.
    static bool ParseCatalogue(std::string_view text, std::vector<NativeAd>& ads, std::string& error,
                               std::vector<std::string>* skipped = nullptr);

    // The catalogue as read (read on the first load).
    const std::vector<NativeAd>& Catalogue();
    int32_t Impressions() const { return impressions_; }
    int32_t Loads() const { return loads_; }

private:
    bool read_ = false;
    std::vector<NativeAd> catalogue_;
    size_t next_ = 0;
    std::vector<std::function<void(std::optional<NativeAd>)>> pending_;
    int32_t impressions_ = 0;
    int32_t loads_ = 0;
};

}  // namespace engine
