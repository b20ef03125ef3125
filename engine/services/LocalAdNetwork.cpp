/*
 * Simulates ad loading and showing with flags and due times, and turns them into the events of
 * each format. A load or a delayed start only records when it falls due; Update compares those
 * times with the world's real-time clock, changes the flags and then raises the events. Showing a
 * full-screen ad uses up its ready flag and fills showing_, which Close and Update both empty
 * through Finish. Update ends by handing this object to LocalAdScreen, which draws the state it
 * finds, so nothing loads or appears unless Update keeps being called.
 */
#include "engine/services/LocalAdNetwork.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/services/LocalAdScreen.h"

namespace engine {

LocalAdNetwork::LocalAdNetwork(World& world, LocalAdSettings settings)
    : world_(world), settings_(std::move(settings)) {}

LocalAdNetwork::~LocalAdNetwork() = default;

double LocalAdNetwork::Now() const { return world_.GetClock().realtimeSinceStartup; }

void LocalAdNetwork::SetExtraParameter(std::string_view key, std::string_view value) {
    extras_.insert_or_assign(std::string(key), std::string(value));
}

std::string LocalAdNetwork::ExtraParameter(std::string_view key) const {
    auto it = extras_.find(key);
    return it == extras_.end() ? std::string() : it->second;
}

// A repeated call does nothing, whether the start is pending or done. With startSeconds at 0 the
// event is raised inside this call, so listeners must be added before it; otherwise Update raises
// it.
void LocalAdNetwork::Initialize() {
    if (initialized_ || initDueAt_) return;
    if (settings_.startSeconds <= 0.0) {
        initialized_ = true;
        initialized.Invoke();
        return;
    }
    initDueAt_ = Now() + settings_.startSeconds;
}

void LocalAdNetwork::ShowMediationDebugger() { Log::Info("Local ad network: no debugger, every ad is a local panel"); }

float LocalAdNetwork::ScreenDensity() const {
    if (settings_.density > 0.f) return settings_.density;
    // 160 dpi counts as one pixel per unit, so 480 dpi gives 3. A screen of 120 dpi would give
    // 0.75 and is held at 1.
    return std::max(1.f, Device().dpi / 160.f);
}

AdInfo LocalAdNetwork::InfoOf(AdFormat format, std::string_view unit, std::string_view placement) const {
    AdInfo info;
    info.adUnitIdentifier = std::string(unit);
    info.format = EnumName(format);
    info.networkName = settings_.networkName;
    info.placement = std::string(placement);
    return info;
}

LocalAdNetwork::View* LocalAdNetwork::FindView(std::string_view unit) {
    auto it = views_.find(unit);
    return it == views_.end() ? nullptr : &it->second;
}

void LocalAdNetwork::CreateAdView(AdFormat format, std::string_view unit, AdViewPosition position) {
    View& v = views_[std::string(unit)];
    // Creating a unit again starts it afresh: its loaded and shown flags, placement and any
    // pending load are dropped.
    v = View{};
    v.format = format;
    v.position = position;
}

void LocalAdNetwork::CreateAdView(AdFormat format, std::string_view unit, float x, float y) {
    View& v = views_[std::string(unit)];
    v = View{};
    v.format = format;
    v.atPoint = true;
    v.x = x;
    v.y = y;
}

void LocalAdNetwork::SetAdViewWidth(std::string_view unit, float width) {
    if (View* v = FindView(unit)) v->width = width;
}

void LocalAdNetwork::SetAdViewPlacement(std::string_view unit, std::string_view placement) {
    if (View* v = FindView(unit)) v->placement = std::string(placement);
}

void LocalAdNetwork::SetAdViewExtraParameter(std::string_view, std::string_view, std::string_view) {}

void LocalAdNetwork::SetAdViewBackgroundColor(std::string_view unit, Color color) {
    if (View* v = FindView(unit)) v->background = color;
}

void LocalAdNetwork::LoadAdView(std::string_view unit) {
    View* v = FindView(unit);
    // A load already under way keeps its due time; asking again does not push it back.
    if (!v || v->loading) return;
    v->loading = true;
    v->loadDueAt = Now() + settings_.loadSeconds;
}

void LocalAdNetwork::ShowAdView(std::string_view unit) {
    View* v = FindView(unit);
    if (!v) return;
    v->shown = true;
    // Showing before loading is allowed: the view is marked shown now, and its strip appears once
    // the load succeeds.
    if (!v->loaded) LoadAdView(unit);
}

void LocalAdNetwork::HideAdView(std::string_view unit) {
    if (View* v = FindView(unit)) v->shown = false;
}

void LocalAdNetwork::DestroyAdView(std::string_view unit) {
    auto it = views_.find(unit);
    if (it != views_.end()) views_.erase(it);
}

void LocalAdNetwork::LoadFullScreenAd(AdFormat format, std::string_view unit) {
    FullScreenUnit& u = fullScreen_[{format, std::string(unit)}];
    // One ad is held per format and unit, so a load is ignored while one is ready or on its way.
    if (u.ready || u.loading) return;
    u.loading = true;
    u.loadDueAt = Now() + settings_.loadSeconds;
}

bool LocalAdNetwork::IsFullScreenAdReady(AdFormat format, std::string_view unit) const {
    auto it = fullScreen_.find({format, std::string(unit)});
    return it != fullScreen_.end() && it->second.ready;
}

void LocalAdNetwork::ShowFullScreenAd(AdFormat format, std::string_view unit, std::string_view placement) {
    const AdInfo info = InfoOf(format, unit, placement);
    AdFormatEvents& events = Events(format);
    // One full-screen ad runs at a time across all formats. This test comes first, so a second ad
    // that is loaded stays ready for later.
    if (showing_) {
        events.displayFailed.Invoke({AdErrorCode::FullscreenAdAlreadyShowing, "another ad is on screen"}, info);
        return;
    }
    auto it = fullScreen_.find({format, std::string(unit)});
    if (it == fullScreen_.end() || !it->second.ready) {
        events.displayFailed.Invoke({AdErrorCode::FullscreenAdNotReady, "no ad loaded"}, info);
        return;
    }
    // Each load pays for one show. Clearing the flag and setting showing_ before the events lets a
    // displayed listener load the next ad at once and find this one in Shown().
    it->second.ready = false;
    showing_ = Showing{format, std::string(unit), std::string(placement), Now()};
    Log::Info("Local ad network: showing " + info.format + " \"" + info.placement + "\"");
    events.displayed.Invoke(info);
    events.revenuePaid.Invoke(info);
}

double LocalAdNetwork::SecondsLeft() const {
    if (!showing_) return 0.0;
    // With showSeconds at 5, an ad started at 10.0 has 3 seconds left at 12.0 and 0 from 15.0 on.
    return std::max(0.0, showing_->startedAt + settings_.showSeconds - Now());
}

void LocalAdNetwork::Close() {
    if (showing_) Finish(SecondsLeft() <= 0.0);
}

// Needs showing_ to be set, which both callers check. The reward is raised before hidden, so a
// listener that resumes the game on hidden already has it.
void LocalAdNetwork::Finish(bool watched) {
    const Showing shown = *showing_;
    // Emptied before the events, from a copy, so a hidden listener can show another ad without
    // being told that one is already on screen.
    showing_.reset();
    const AdInfo info = InfoOf(shown.format, shown.unit, shown.placement);
    AdFormatEvents& events = Events(shown.format);
    if (watched && shown.format == AdFormat::Rewarded && settings_.grantsRewards)
        events.rewardReceived.Invoke(AdReward{"reward", 1}, info);
    events.hidden.Invoke(info);
}

bool LocalAdNetwork::AnyViewShown() const {
    // Uses the same test as LocalAdScreen does for a strip: a view that is shown but still loading
    // draws nothing.
    for (const auto& [unit, v] : views_)
        if (v.shown && v.loaded) return true;
    return false;
}

void LocalAdNetwork::Update() {
    const double now = Now();
    if (initDueAt_ && now >= *initDueAt_) {
        initDueAt_.reset();
        initialized_ = true;
        initialized.Invoke();
    }
    // Loads due now, gathered first: a listener may load, show or destroy views again.
    struct Due {
        AdFormat format;
        std::string unit;
    };
    // Holds copies of the unit names, so they stay valid if a listener destroys the view they came
    // from.
    std::vector<Due> due;
    for (auto& [unit, v] : views_)
        if (v.loading && now >= v.loadDueAt) {
            // The flags of all due loads change before the first event goes out. A listener that
            // asks for the same unit again therefore starts a new load instead of being turned
            // away by the loading flag.
            v.loading = false;
            v.loaded = !settings_.failLoads;
            due.push_back({v.format, unit});
        }
    for (auto& [key, u] : fullScreen_)
        if (u.loading && now >= u.loadDueAt) {
            u.loading = false;
            u.ready = !settings_.failLoads;
            due.push_back({key.first, key.second});
        }
    for (const Due& d : due) {
        if (settings_.failLoads)
            Events(d.format).loadFailed.Invoke({AdErrorCode::NoFill, "the local network was told to fail"});
        else
            Events(d.format).loaded.Invoke(InfoOf(d.format, d.unit, ""));
    }
    // Runs before Present, so an ad that ends in this update is already off the screen in the same
    // update, and one opened by its hidden listener is already on it.
    if (showing_ && settings_.closesByItself && SecondsLeft() <= 0.0) Finish(true);
    // The screen is made when there is first something to draw. It is then kept and presented in
    // every update, since hiding strips and the panel is also Present's work.
    if (!screen_ && (showing_ || AnyViewShown())) screen_ = std::make_unique<LocalAdScreen>(world_);
    if (screen_) screen_->Present(*this);
}

}  // namespace engine
