#pragma once
// The ad network the game uses on this machine: no real ad service is reached. Ads "load"
// after a short real-time delay (or fail, when told to), and a shown full-screen ad is a
// plain panel over the game: a title, the placement, a countdown, then a close button. A
// rewarded ad watched to the end reports its reward, then its close. Headless, an ad closes by
// itself at the end of its countdown. The bottom banner and the medium rectangle are plain
// strips where the views would be. Main thread only; it runs when the world's services tick.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/AdMediation.h"

namespace engine {

class World;
class LocalAdScreen;

struct LocalAdSettings {
    // Real seconds the start-up takes; at 0 the network is up as soon as it is asked.
    double startSeconds = 1.0;
    // Real seconds a load takes.
    double loadSeconds = 1.0;
    // Real seconds a full-screen ad runs before it can be closed.
    double showSeconds = 5.0;
    // The ad closes at the end of its countdown; else the player closes it.
    bool closesByItself = true;
    // Every load fails with NoFill.
    bool failLoads = false;
    // A rewarded ad watched to the end reports its reward.
    bool grantsRewards = true;
    // Pixels per density-independent unit; 0 takes it from the device.
    float density = 0.f;
    float bannerHeight = 50.f;
    std::string networkName = "Local";
    // What the panel and the strips say the ads are.
    std::string title = "ADVERTISEMENT";
};

class LocalAdNetwork final : public AdMediation {
public:
    explicit LocalAdNetwork(World& world, LocalAdSettings settings = {});
    ~LocalAdNetwork() override;

    LocalAdSettings& Settings() { return settings_; }

    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
    void SetExtraParameter(std::string_view key, std::string_view value) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void ShowMediationDebugger() override;
    float ScreenDensity() const override;
    float BannerLayoutHeight() const override { return settings_.bannerHeight; }

    void CreateAdView(AdFormat format, std::string_view unit, AdViewPosition position) override;
    void CreateAdView(AdFormat format, std::string_view unit, float x, float y) override;
    void SetAdViewWidth(std::string_view unit, float width) override;
    void SetAdViewPlacement(std::string_view unit, std::string_view placement) override;
    void SetAdViewExtraParameter(std::string_view unit, std::string_view key, std::string_view value) override;
    void SetAdViewBackgroundColor(std::string_view unit, Color color) override;
    void LoadAdView(std::string_view unit) override;
    void ShowAdView(std::string_view unit) override;
    void HideAdView(std::string_view unit) override;
    void DestroyAdView(std::string_view unit) override;

    void LoadFullScreenAd(AdFormat format, std::string_view unit) override;
    bool IsFullScreenAdReady(AdFormat format, std::string_view unit) const override;
    void ShowFullScreenAd(AdFormat format, std::string_view unit, std::string_view placement) override;

    // Finishes start-ups and loads that are due and runs the shown ad's countdown.
    void Update();

    // The full-screen ad on screen, if any.
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        std::string placement;
        double startedAt = 0.0;
    };
    const std::optional<Showing>& Shown() const { return showing_; }
    // What it draws, once something has been shown.
    LocalAdScreen* Screen() const { return screen_.get(); }
    // Real seconds until the shown ad can be closed (0 once it can).
    double SecondsLeft() const;
    // The close button: an ad closed before its countdown ends gives no reward.
    void Close();

    // A view as the screen draws it.
    struct View {
        AdFormat format = AdFormat::Banner;
        AdViewPosition position = AdViewPosition::BottomCenter;
        bool atPoint = false;
        float x = 0.f, y = 0.f;  // density-independent units from the top left
        float width = 0.f;       // 0: the format's own width
        std::string placement;
        Color background = Color::clear;
        bool loaded = false;
        bool shown = false;
        bool loading = false;
        double loadDueAt = 0.0;
    };
    const std::map<std::string, View, std::less<>>& Views() const { return views_; }
    bool Consent() const { return consent_; }
    bool DoNotSell() const { return doNotSell_; }
    std::string ExtraParameter(std::string_view key) const;

private:
    struct FullScreenUnit {
        bool ready = false;
        bool loading = false;
        double loadDueAt = 0.0;
    };
    double Now() const;
    AdInfo InfoOf(AdFormat format, std::string_view unit, std::string_view placement) const;
    View* FindView(std::string_view unit);
    void Finish(bool watched);
    bool AnyViewShown() const;

    World& world_;
    LocalAdSettings settings_;
    bool consent_ = false;
    bool doNotSell_ = false;
    bool initialized_ = false;
    std::optional<double> initDueAt_;
    std::map<std::string, std::string, std::less<>> extras_;
    std::map<std::string, View, std::less<>> views_;
    std::map<std::pair<AdFormat, std::string>, FullScreenUnit> fullScreen_;
    std::optional<Showing> showing_;
    std::unique_ptr<LocalAdScreen> screen_;
};

}  // namespace engine
