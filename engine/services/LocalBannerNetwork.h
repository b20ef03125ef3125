#pragma once
// The second banner network on this machine: no real ad service is reached. It is up at the
// next services tick after it is asked, a banner "loads" after a short real-time delay (or
// fails, when told to), and a banner on screen reports one impression per load, worth nothing.
// In a window (`drawsStrip`, set by the windowed runner) a shown banner is a plain strip
// across its edge of the screen; headless it only reports: each time a banner comes on or
// goes off the screen it says so in the log, and its state stays readable. Main thread only;
// it runs when the world's services tick.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/BannerNetwork.h"

namespace engine {

class World;
class SceneObject;

struct LocalBannerSettings {
    // Real seconds a load takes.
    double loadSeconds = 1.0;
    // Every load fails.
    bool failLoads = false;
    // Starting throws, as a network that cannot start does.
    bool failStart = false;
    // Shown banners are drawn as strips; else they are only reported.
    bool drawsStrip = false;
    // Pixels per density-independent unit; 0 takes it from the device.
    float density = 0.f;
    std::string title = "ADVERTISEMENT";
};

class LocalBanner final : public Banner {
public:
    LocalBanner(int32_t id, std::string unit, BannerSize size, BannerPosition position)
        : id(id), unit(std::move(unit)), size(size), position(position) {}

    void LoadAd() override {
        if (!destroyed) loadAsked = true;
    }
    void Show() override {
        if (!destroyed) shown = true;
    }
    void Hide() override { shown = false; }
    void Destroy() override {
        destroyed = true;
        shown = false;
    }
    // On the screen: shown, loaded and not destroyed.
    bool Visible() const { return shown && loaded && !destroyed; }

    const int32_t id;
    const std::string unit;
    const BannerSize size;
    const BannerPosition position;
    bool loadAsked = false;
    bool loading = false;
    double loadDueAt = 0.0;
    bool loaded = false;
    bool shown = false;
    bool destroyed = false;
    // An impression of the current load has been reported.
    bool paid = false;
    // As last reported.
    bool reportedVisible = false;
};

class LocalBannerNetwork final : public BannerNetwork {
public:
    explicit LocalBannerNetwork(World& world, LocalBannerSettings settings = {});
    ~LocalBannerNetwork() override;

    LocalBannerSettings& Settings() { return settings_; }

    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    void Initialize(std::function<void()> completed) override;
    int32_t FullWidth() const override;
    BannerSize AnchoredAdaptiveSize(int32_t width) const override;
    std::shared_ptr<Banner> CreateBanner(std::string_view unit, BannerSize size, BannerPosition position) override;

    // Answers start-ups, finishes due loads, reports impressions and brings the strips in line.
    void Update();

    bool Consent() const { return consent_; }
    bool IsInitialized() const { return initialized_; }
    // The banners their holders still keep, destroyed ones included.
    std::vector<const LocalBanner*> Banners() const;
    // The strip drawn for a banner while it is on screen (only when drawing strips).
    SceneObject* Strip(const Banner& banner) const;
    float Density() const;

private:
    struct Drawn {
        std::weak_ptr<LocalBanner> banner;
        Ref<SceneObject> strip;
    };
    double Now() const;
    void Draw(Drawn& d);

    World& world_;
    LocalBannerSettings settings_;
    bool consent_ = false;
    bool initialized_ = false;
    std::vector<std::function<void()>> pendingStarts_;
    std::vector<Drawn> banners_;
    // Update's buffer of the banners it holds while it runs.
    std::vector<std::shared_ptr<LocalBanner>> live_;
    int32_t nextId_ = 1;
    Ref<SceneObject> root_;
};

}  // namespace engine
