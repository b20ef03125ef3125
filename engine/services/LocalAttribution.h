#pragma once
// The install-attribution service on this machine: a seam that reaches no service. It logs
// that the game connected (with the store it named and whether the build has a key, never the
// key itself) and counts the ad impressions it hears from the mediation service, with their
// revenue.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/services/Attribution.h"

namespace engine {

class LocalAttribution final : public AttributionService {
public:
    class Handle final : public Attribution {
    public:
        explicit Handle(bool hasKey) : hasKey_(hasKey) {}
        ~Handle() override;
        void SetAppStoreType(AppStoreType store) override { store_ = store; }
        void Connect() override;
        void SubscribeMediationImpressions(AdMediation& mediation) override;

        bool Connected() const { return connects_ > 0; }
        int32_t Connects() const { return connects_; }
        AppStoreType Store() const { return store_; }
        int32_t Impressions() const { return impressions_; }
        double Revenue() const { return revenue_; }

    private:
        bool hasKey_;
        AppStoreType store_ = AppStoreType::unspecified;
        int32_t connects_ = 0;
        int32_t impressions_ = 0;
        double revenue_ = 0.0;
        // Lets go of the mediation events' listeners once this handle is gone.
        std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
        bool subscribed_ = false;
    };

    std::shared_ptr<Attribution> GetInstance(std::string_view key) override;
    // The handle handed out last, if any.
    Handle* Last() const { return last_.get(); }

private:
    std::map<std::string, std::shared_ptr<Handle>, std::less<>> handles_;
    std::shared_ptr<Handle> last_;
};

}  // namespace engine
