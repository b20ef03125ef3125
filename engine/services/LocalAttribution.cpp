/*
 * Hands out one attribution handle per key and lets each count ad impressions and their revenue.
 * The map keeps every handle, so asking again with the same key returns the same counters.
 */
#include "engine/services/LocalAttribution.h"

#include "engine/platform/Log.h"
#include "engine/services/AdMediation.h"

namespace engine {

// The listeners hold their own reference to this flag, so they can still read it after the handle
// is gone.
LocalAttribution::Handle::~Handle() { *alive_ = false; }

void LocalAttribution::Handle::Connect() {
    ++connects_;
    Log::Info(std::string("Local attribution: connected for the store ") + std::string(EnumName(store_)) +
              (hasKey_ ? "" : " (this build has no attribution key)"));
}

void LocalAttribution::Handle::SubscribeMediationImpressions(AdMediation& mediation) {
    // A second call would count every impression twice, so only the first subscribes, whichever
    // mediation a later one names.
    if (subscribed_) return;
    subscribed_ = true;
    for (AdFormat format : {AdFormat::Banner, AdFormat::MRec, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        mediation.Events(format).revenuePaid.Add([this, alive = alive_](const AdInfo& info) {
            if (!*alive) return;
            ++impressions_;
            revenue_ += info.revenue;
        });
}

std::shared_ptr<Attribution> LocalAttribution::GetInstance(std::string_view key) {
    // `std::less<>` lets the map be searched with the view itself; a string is made only for a new
    // key.
    auto it = handles_.find(key);
    if (it == handles_.end()) it = handles_.emplace(std::string(key), std::make_shared<Handle>(!key.empty())).first;
    last_ = it->second;
    return it->second;
}

}  // namespace engine
