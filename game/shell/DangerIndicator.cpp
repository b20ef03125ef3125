/*
 * Shows a warning panel and pulses its image's alpha while it is up. Activate and Deactivate
 * switch the panel; OnFrame moves the current fade and, once it ends, picks the next one through
 * FadeTo, turning round at each end.
 */
#include "game/shell/DangerIndicator.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/runtime/SceneInstance.h"

ENGINE_REGISTER_COMPONENT(game::DangerIndicator, "DangerIndicator");

namespace game {

DangerIndicator* DangerIndicator::Instance() { return FindSceneInstance(instance); }

void DangerIndicator::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
    engine::SceneObject* panel = Panel.Get();
    panelImage.Reset(panel ? panel->GetComponent<engine::Image>() : nullptr);
    if (!panelImage.Get()) engine::Log::Error("Set panel for danger indicator and check that panel have component 'Image'");
    // Starts hidden.
    IsActive = true;
    // Deactivate does nothing while the flag is down, so the flag is raised first to make it
    // really hide the panel.
    Deactivate();
}

void DangerIndicator::Activate(const std::string& message) {
    if (IsActive) return;
    if (engine::Text* text = Text.Get()) text->SetText(message);
    if (engine::SceneObject* panel = Panel.Get()) panel->SetActive(true);
    IsActive = true;
}

void DangerIndicator::Deactivate() {
    if (!IsActive) return;
    if (engine::SceneObject* panel = Panel.Get()) panel->SetActive(false);
    IsActive = false;
}

void DangerIndicator::FadeTo(float target) {
    engine::Image* image = panelImage.Get();
    fadeFrom = image ? image->Alpha() : target;
    fadeTarget = target;
    fadeElapsed = 0.f;
    fading = true;
}

void DangerIndicator::OnFrame() {
    engine::Image* image = panelImage.Get();
    // A hidden panel keeps its fade state, so a fade cut short goes on from the same point at the
    // next showing.
    if (!IsActive || !image) return;
    if (fading) {
        fadeElapsed += engine::Time::DeltaTime();
        // Capped at 1 so the alpha stops at its target; a Duration of 0 finishes at once. From 1
        // to 0 over 1 s, 0.25 s gives 0.75.
        const float k = Duration > 0.f ? std::min(fadeElapsed / Duration, 1.f) : 1.f;
        image->SetAlpha(fadeFrom + (fadeTarget - fadeFrom) * k);
        if (k >= 1.f) fading = false;
        return;
    }
    const float alpha = image->Alpha();
    if (alpha >= MaxAlpha && increase) {
        FadeTo(MinAlpha);
        increase = false;
    } else if (alpha <= MinAlpha && !increase) {
        FadeTo(MaxAlpha);
        increase = true;
    } else if (alpha > MinAlpha && alpha < MaxAlpha) {
        // Stopped half-way (shown again mid-fade): go on towards the end it was heading for.
        FadeTo(increase ? MaxAlpha : MinAlpha);
    }
}

}  // namespace game
