/*
 * Simulates a banner network whose work is done in `Update`. Calls on a banner only set flags,
 * which `Update` turns into timed loads, load and paid events, log lines and strips. The network
 * keeps weak references, so a banner lives as long as its holders keep it, and its strip is
 * destroyed at the first `Update` after they let go. Strips hang under one root canvas, made when
 * the first is needed.
 */
#include "engine/services/LocalBannerNetwork.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/services/ServicePanel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {

// Over every canvas of the game, like the other network's views.
constexpr int32_t kBannerSortingOrder = 1000;
const Color kBannerStripColour{0.85f, 0.85f, 0.8f, 1.f};
const Color kTextColour{0.06f, 0.06f, 0.09f, 1.f};

std::string Edge(BannerPosition p) { return p == BannerPosition::Top ? "top" : "bottom"; }

}  // namespace

LocalBannerNetwork::LocalBannerNetwork(World& world, LocalBannerSettings settings) : world_(world), settings_(std::move(settings)) {}

// The strips belong to the world and go with it.
LocalBannerNetwork::~LocalBannerNetwork() = default;

double LocalBannerNetwork::Now() const { return world_.GetClock().realtimeSinceStartup; }

// A set density wins. Otherwise 160 dpi counts as 1, so 320 dpi gives 2, and lower values are held
// at 1.
float LocalBannerNetwork::Density() const {
    if (settings_.density > 0.f) return settings_.density;
    return std::max(1.f, Device().dpi / 160.f);
}

void LocalBannerNetwork::Initialize(std::function<void()> completed) {
    // Thrown before the completion is stored, so a failed start never calls it.
    if (settings_.failStart) throw std::runtime_error("the local banner network was told not to start");
    // Answered at the next tick, as a network answers from its own thread.
    if (completed) pendingStarts_.push_back(std::move(completed));
    else initialized_ = true;
}

// The screen width in density-independent units, rounded down: 1080 pixels at density 2 give 540.
int32_t LocalBannerNetwork::FullWidth() const { return int32_t(float(Device().screenWidth) / Density()); }

// In portrait the height follows the width: 360 gives 56 (56.25 cut down), 320 gives 50. In
// landscape the width plays no part: a screen 1080 pixels high at density 2 is 540 units, a tenth
// is 54, held to 50. A negative width becomes 0.
BannerSize LocalBannerNetwork::AnchoredAdaptiveSize(int32_t width) const {
    const bool landscape = Device().screenWidth > Device().screenHeight;
    // Lower across a landscape screen, whose height is scarce.
    const int32_t height = landscape ? std::clamp(int32_t(float(Device().screenHeight) / Density() * 0.1f), 32, 50)
                                     : std::clamp(int32_t(float(width) * 0.15625f), 50, 90);
    return {std::max(0, width), height};
}

std::shared_ptr<Banner> LocalBannerNetwork::CreateBanner(std::string_view unit, BannerSize size, BannerPosition position) {
    auto banner = std::make_shared<LocalBanner>(nextId_++, std::string(unit), size, position);
    // Only a weak reference is kept here; the strip stays empty until `Draw` first needs it.
    banners_.push_back({banner, {}});
    return banner;
}

// The pointers do not keep the banners alive: they hold only while the owners keep theirs.
std::vector<const LocalBanner*> LocalBannerNetwork::Banners() const {
    std::vector<const LocalBanner*> out;
    for (const Drawn& d : banners_)
        if (auto b = d.banner.lock()) out.push_back(b.get());
    return out;
}

SceneObject* LocalBannerNetwork::Strip(const Banner& banner) const {
    // An expired entry locks to null, which never equals the address of a banner, so it is passed
    // over.
    for (const Drawn& d : banners_)
        if (auto b = d.banner.lock(); b.get() == &banner) return d.strip.Get();
    return nullptr;
}

void LocalBannerNetwork::Update() {
    if (!pendingStarts_.empty()) {
        // Set before the completions run, so they already see the network as initialized.
        initialized_ = true;
        // A completion may start the network again: those answer at the next tick.
        std::vector<std::function<void()>> starts;
        starts.swap(pendingStarts_);
        for (auto& f : starts) f();
    }
    // Banners their holders let go of take their strips with them.
    std::erase_if(banners_, [this](Drawn& d) {
        if (!d.banner.expired()) return false;
        if (SceneObject* strip = d.strip.Get()) world_.Destroy(strip);
        return true;
    });
    // Held here while their events run: a listener may let go of its banner or make another.
    std::vector<std::shared_ptr<LocalBanner>>& live = live_;
    // The vector is a member so its storage is reused from tick to tick.
    live.clear();
    for (Drawn& d : banners_)
        if (auto b = d.banner.lock()) live.push_back(std::move(b));
    const double now = Now();
    for (const std::shared_ptr<LocalBanner>& b : live) {
        // A listener of an earlier banner in this loop may have destroyed this one.
        if (b->destroyed) continue;
        // A load asked for during another stays flagged and starts at the `Update` after that one
        // ends. With `loadSeconds` 0 a load starts and finishes in the same pass.
        if (b->loadAsked && !b->loading) {
            b->loadAsked = false;
            b->loading = true;
            b->loadDueAt = now + settings_.loadSeconds;
        }
        if (b->loading && now >= b->loadDueAt) {
            b->loading = false;
            // An earlier ad stays visible while a new load runs, but a failed load clears `loaded`
            // and takes the banner off the screen.
            b->loaded = !settings_.failLoads;
            // Each finished load may pay once more.
            b->paid = false;
            if (b->loaded)
                b->OnBannerAdLoaded.Invoke();
            else
                b->OnBannerAdLoadFailed.Invoke("the local network was told to fail");
        }
        // Checked after the load event, so a banner that its listener shows there is paid in the
        // same pass.
        if (b->Visible() && !b->paid && !b->destroyed) {
            b->paid = true;
            b->OnAdPaid.Invoke(BannerPaid{0, "USD"});
        }
    }
    // A separate pass after all events, so the log compares the state at the end of the tick; a
    // banner shown and hidden again in between leaves no line.
    for (const std::shared_ptr<LocalBanner>& b : live) {
        const bool visible = b->Visible();
        if (visible != b->reportedVisible) {
            b->reportedVisible = visible;
            if (visible)
                Log::Info("Local banner network: banner \"" + b->unit + "\" on the screen at the " + Edge(b->position) + ", " +
                          std::to_string(b->size.width) + " x " + std::to_string(b->size.height));
            else
                Log::Info("Local banner network: banner \"" + b->unit + "\" off the screen");
        }
    }
    for (Drawn& d : banners_) Draw(d);
    // Lets go of the banners, so one its holders dropped has expired by the next sweep.
    live.clear();
}

void LocalBannerNetwork::Draw(Drawn& d) {
    std::shared_ptr<LocalBanner> b = d.banner.lock();
    if (!b) return;
    const bool visible = b->Visible() && settings_.drawsStrip;
    // Comes before the visibility check, because a destroyed banner is never visible and would
    // return there with its strip still in the world.
    if (b->destroyed && d.strip) {
        world_.Destroy(d.strip.Get());
        d.strip.Reset();
    }
    if (!visible) {
        // Only hidden, so the same strip serves when the banner is shown again.
        if (SceneObject* strip = d.strip.Get()) strip->SetActive(false);
        return;
    }
    // One root for all strips, kept across scene changes. Its scale is taken once, here, so a
    // density changed later does not reach it.
    if (!root_) {
        SceneObject& root = world_.CreateObject("LocalBanner");
        world_.KeepAcrossScenes(root);
        root.AddComponent<RectLayout>();
        Canvas* canvas = root.AddComponent<Canvas>();
        canvas->SortingOrder = kBannerSortingOrder;
        canvas->ScaleFactor = Density();
        root_.Reset(&root);
    }
    if (!d.strip) {
        // The strip is anchored to the middle of its edge and moved inwards by half its height: 50
        // units high, it sits at -25 from the top or +25 from the bottom.
        const Vec2 size{float(b->size.width), float(b->size.height)};
        const bool top = b->position == BannerPosition::Top;
        const Vec2 anchor{0.5f, top ? 1.f : 0.f};
        SceneObject& strip =
            service_panel::Element(world_, ("Banner " + b->unit).c_str(), *root_, anchor, anchor, size, {0.f, top ? -size.y / 2 : size.y / 2});
        Image* face = strip.AddComponent<Image>();
        face->SetColor(kBannerStripColour);
        // The game's own controls under the banner still take their touches.
        face->CatchesPointers = false;
        service_panel::Label(world_, "Text", strip, settings_.title, {0.f, 0.f}, size, 16, kTextColour);
        d.strip.Reset(&strip);
    }
    d.strip->SetActive(true);
}

}  // namespace engine
