/*
 * Serves house ads from a JSON catalogue in rotation. `Load` only queues the callback; `Update`
 * answers the queue, and the first one with something to answer reads the catalogue through
 * `Catalogue`, which parses it once and keeps the result. An empty catalogue, for whatever reason,
 * makes each answer a no fill.
 */
#include "engine/services/LocalNativeAds.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Returns null when the part is a text or is absent, and the key itself when it has another type,
// for the caller's message. An absent part leaves `out` as it was.
const char* TextPart(const Json& entry, const char* key, std::string& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return nullptr;
    if (!it->is_string()) return key;
    out = it->get<std::string>();
    return nullptr;
}

// A colour of three or four numbers from 0 to 1; false when it is not one.
bool ColourOf(const Json& value, Color& out) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    // The fourth number is optional: [0.9, 0.5, 0.1] gets an alpha of 1.
    float c[4] = {0.f, 0.f, 0.f, 1.f};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        const double d = value[i].get<double>();
        if (!std::isfinite(d) || d < 0.0 || d > 1.0) return false;
        c[i] = float(d);
    }
    // Written only once every number has passed, so a rejected colour leaves `out` untouched.
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace

// Fails only when the text as a whole is no catalogue, and then leaves `ads` empty. A bad entry
// costs just itself, so the result can be true with no ads at all.
bool LocalNativeAds::ParseCatalogue(std::string_view text, std::vector<NativeAd>& ads, std::string& error,
                                    std::vector<std::string>* skipped) {
    ads.clear();
    std::optional<Json> doc = ParseJsonText<Json>(text, error);
    if (!doc) return false;
    if (!doc->is_object() || !doc->contains("ads") || !(*doc)["ads"].is_array()) {
        error = "not an object with a list \"ads\"";
        return false;
    }
    const Json& list = (*doc)["ads"];
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        // Names the entry by its place in the list, counted from 0, with an excerpt to find it by.
        auto skip = [&](const std::string& why) {
            if (skipped) skipped->push_back("ad " + std::to_string(i) + ": " + why + " (" + JsonExcerpt(entry) + ")");
        };
        if (!entry.is_object()) {
            skip("not an object");
            continue;
        }
        NativeAd ad;
        // The chain stops at the first part of the wrong type, so one skipped entry gives one
        // line.
        const char* bad = TextPart(entry, "headline", ad.headline);
        if (!bad) bad = TextPart(entry, "body", ad.body);
        if (!bad) bad = TextPart(entry, "callToAction", ad.callToAction);
        if (!bad) bad = TextPart(entry, "advertiser", ad.advertiser);
        if (bad) {
            skip(std::string("\"") + bad + "\" is not a text");
            continue;
        }
        // Catches an absent headline as well as an empty one, since `TextPart` accepts both.
        if (ad.headline.empty()) {
            skip("no headline");
            continue;
        }
        // An entry without a colour keeps the default of `NativeAd`; one with a malformed colour
        // is left out whole.
        if (auto c = entry.find("colour"); c != entry.end() && !ColourOf(*c, ad.colour)) {
            skip("\"colour\" is not three or four numbers from 0 to 1");
            continue;
        }
        ads.push_back(std::move(ad));
    }
    return true;
}

const std::vector<NativeAd>& LocalNativeAds::Catalogue() {
    if (read_) return catalogue_;
    // Set before reading, so a missing or damaged file is neither tried nor logged again.
    read_ = true;
    const std::string where = std::string("Resources/") + CatalogueResource + ".json";
    std::optional<std::string> text = Files::LoadTextResource(CatalogueResource);
    if (!text) {
        Log::Warning("House ads: no catalogue " + where + ", every native ad is a no fill");
        return catalogue_;
    }
    std::string error;
    std::vector<std::string> skipped;
    if (!ParseCatalogue(*text, catalogue_, error, &skipped)) {
        // The list is empty here, because parsing clears it first and adds ads only after the
        // outer checks pass.
        Log::Error("House ads: " + where + " is damaged (" + error + "), every native ad is a no fill");
        return catalogue_;
    }
    for (const std::string& line : skipped) Log::Warning("House ads: " + where + ", " + line + ": left out");
    return catalogue_;
}

// The unit is ignored: all units share one rotation. A load without a callback is counted but
// takes no ad.
void LocalNativeAds::Load(std::string_view, std::function<void(std::optional<NativeAd>)> answered) {
    ++loads_;
    if (answered) pending_.push_back(std::move(answered));
}

void LocalNativeAds::RecordImpression(std::string_view, const NativeAd&) { ++impressions_; }

void LocalNativeAds::Update() {
    if (pending_.empty()) return;
    // An answer may ask again: that one is answered at the next tick.
    std::vector<std::function<void(std::optional<NativeAd>)>> answers;
    answers.swap(pending_);
    // Reached only with answers waiting, so a game that never loads a native ad never reads the
    // file.
    const std::vector<NativeAd>& ads = Catalogue();
    for (auto& answer : answers) {
        if (ads.empty()) {
            answer(std::nullopt);
            continue;
        }
        answer(ads[next_ % ads.size()]);
        // Wraps round at the end: with three ads, four answers get 0, 1, 2 and 0.
        next_ = (next_ + 1) % ads.size();
    }
}

}  // namespace engine
