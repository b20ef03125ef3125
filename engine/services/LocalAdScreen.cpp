/*
 * Draws the local network's state as interface objects under one root. Present is called again and
 * again: it builds the root and the full-screen panel if they are not there, then compares the
 * network's views and shown ad with the objects and switches them on or off. Strips are made when
 * first needed and kept by unit name, so hiding and showing a view reuses its object. Control
 * flows back by one path, the close button, which calls the network's Close.
 */
#include "engine/services/LocalAdScreen.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/ServicePanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using service_panel::Element;

// Over every canvas of the game.
constexpr int32_t kSortingOrder = 1000;
const Color kPanelColour{0.06f, 0.06f, 0.09f, 1.f};
const Color kStripColour{0.85f, 0.85f, 0.8f, 1.f};
const Color kCloseColour{0.2f, 0.5f, 0.9f, 1.f};

Text* Label(World& world, const char* name, SceneObject& parent, const std::string& text, Vec2 at, int32_t size, Color colour) {
    return service_panel::Label(world, name, parent, text, at, {900.f, 70.f}, size, colour);
}

// Anchor of a view position: x and y from 0 (left, bottom) to 1.
Vec2 AnchorOf(AdViewPosition p) {
    // The top and bottom rows run left, centre, right, so the remainder by 3 gives the column:
    // TopRight is 2 and gives (1, 1), BottomCenter is 7 and gives (0.5, 0). The middle row starts
    // with Centered and breaks that order, so its three values are handled one by one.
    const int i = int(p);
    if (p == AdViewPosition::Centered) return {0.5f, 0.5f};
    if (p == AdViewPosition::CenterLeft) return {0.f, 0.5f};
    if (p == AdViewPosition::CenterRight) return {1.f, 0.5f};
    const float x = float(i % 3) * 0.5f;
    return {x, i < 3 ? 1.f : 0.f};
}

}  // namespace

LocalAdScreen::LocalAdScreen(World& world) : world_(world) {}

// The screen's objects belong to the world and go with it.
LocalAdScreen::~LocalAdScreen() = default;

// Null for a unit that has no entry. A strip that was hidden is still returned, so being non-null
// does not mean it is visible.
SceneObject* LocalAdScreen::Strip(const std::string& unit) const {
    auto it = strips_.find(unit);
    return it == strips_.end() ? nullptr : it->second.Get();
}

void LocalAdScreen::Build(LocalAdNetwork& network) {
    // Strips hang under the root's Views object, so those noted for an earlier root must not be
    // reused under the new one.
    strips_.clear();
    SceneObject& root = world_.CreateObject("LocalAds");
    world_.KeepAcrossScenes(root);
    root.AddComponent<RectLayout>();
    Canvas* canvas = root.AddComponent<Canvas>();
    canvas->SortingOrder = kSortingOrder;
    // View sizes are in density-independent units, so the canvas scales by the density: a banner
    // 50 units high covers 150 pixels at density 3.
    canvas->ScaleFactor = network.ScreenDensity();
    root_.Reset(&root);
    views_.Reset(&Element(world_, "Views", root, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}));

    SceneObject& panel = Element(world_, "FullScreen", root, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
    panel.AddComponent<Image>()->SetColor(kPanelColour);
    title_.Reset(Label(world_, "Title", panel, network.Settings().title, {0.f, 90.f}, 40, Color::white));
    placement_.Reset(Label(world_, "Placement", panel, "", {0.f, 30.f}, 22, kStripColour));
    countdown_.Reset(Label(world_, "Countdown", panel, "", {0.f, -30.f}, 20, kStripColour));
    SceneObject& close = Element(world_, "Close", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {140.f, 44.f}, {0.f, -100.f});
    close.AddComponent<Image>()->SetColor(kCloseColour);
    // Present activates this button only when no seconds are left, so a press reaches Close as an
    // ad watched to its end.
    close.AddComponent<Button>()->OnClick().AddListener([&network] { network.Close(); });
    Label(world_, "Text", close, "CLOSE", {0.f, 0.f}, 20, Color::white);
    close_.Reset(&close);
    panel.SetActive(false);
    panel_.Reset(&panel);
}

void LocalAdScreen::Present(LocalAdNetwork& network) {
    if (!root_) Build(network);
    if (!views_) return;
    // Views: a strip for each one shown and loaded, made on first need.
    for (const auto& [unit, view] : network.Views()) {
        const bool shown = view.shown && view.loaded;
        Ref<SceneObject>& strip = strips_[unit];
        // A view that has not yet been both shown and loaded gets no object, only an empty entry
        // in strips_.
        if (!strip && !shown) continue;
        if (!strip) {
            const bool mrec = view.format == AdFormat::MRec;
            // A width of 0 falls back to 300 for the medium rectangle and 320 for the banner.
            const Vec2 size{view.width > 0.f ? view.width : (mrec ? 300.f : 320.f), mrec ? 250.f : network.BannerLayoutHeight()};
            SceneObject* made = nullptr;
            if (view.atPoint) {
                // The point is the strip's top left corner with y running down, while the offset
                // goes to its centre with y running up. A 300 by 250 strip at (10, 20) gets the
                // offset (160, -145).
                made = &Element(world_, unit.c_str(), *views_, {0.f, 1.f}, {0.f, 1.f}, size, {view.x + size.x / 2, -(view.y + size.y / 2)});
            } else {
                const Vec2 a = AnchorOf(view.position);
                // Moves the centre inward by half the size so the strip touches its edge without
                // crossing it: 320 by 50 at BottomCenter gets (0, 25), and at TopRight (-160,
                // -25).
                made = &Element(world_, unit.c_str(), *views_, a, a, size, {(0.5f - a.x) * size.x, (0.5f - a.y) * size.y});
            }
            Image* face = made->AddComponent<Image>();
            // A background with zero alpha, the default, counts as not set and gives the strip
            // colour.
            face->SetColor(view.background.a > 0.f ? view.background : kStripColour);
            // The game's own controls under a banner still take their touches.
            face->CatchesPointers = false;
            Label(world_, "Text", *made, network.Settings().title + "  " + view.placement, {0.f, 0.f}, 16, kPanelColour)
                ->Owner()
                .GetComponent<RectLayout>()
                ->SetSizeDelta({size.x, size.y});
            strip.Reset(made);
        }
        if (strip) strip->SetActive(shown);
    }
    // Units removed by DestroyAdView are no longer visited by the loop above, so their strips are
    // hidden here.
    for (auto& [unit, strip] : strips_)
        if (strip && !network.Views().count(unit)) strip->SetActive(false);
    // The full-screen panel, after the views so it covers them.
    const auto& shown = network.Shown();
    if (!panel_) return;
    panel_->SetActive(shown.has_value());
    if (!shown) return;
    placement_->SetText(shown->placement);
    const double left = network.SecondsLeft();
    // Rounded up, so 4.2 seconds left reads 5 and the text never says 0; at 0 it is emptied and
    // the close button takes over.
    countdown_->SetText(left > 0.0 ? "Closes in " + std::to_string(int(std::ceil(left))) : "");
    close_->SetActive(left <= 0.0);
}

}  // namespace engine
