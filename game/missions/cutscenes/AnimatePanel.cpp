/*
 * Moves the panel picture's colour towards EndColor while the step plays. StartScene finds the
 * picture and resets the clock, OnFrame fades until the time is out, and EndScene clears the
 * picture before the base reports the end; without a picture the step still runs its time.
 */
#include "game/missions/cutscenes/AnimatePanel.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/missions/cutscenes/CutscenePanel.h"

ENGINE_REGISTER_COMPONENT(game::AnimatePanel, "AnimatePanel");

namespace game {

void AnimatePanel::StartScene() {
    const CutscenePanel* panel = CutscenePanel::Instance();
    img.Reset(panel ? panel->PanelImage() : nullptr);
    timer = 0.f;
    Cutscene::StartScene();
    CurrentColor = StartColor;
}

void AnimatePanel::OnFrame() {
    if (!IsPlaying) return;
    if (timer > TimeOut) {
        EndScene(true);
        return;
    }
    const float dt = engine::Time::DeltaTime();
    timer += dt;
    // The share of the remaining gap covered grows with the timer: at dt 0.02 and Speed 1 it is
    // 0.02 after 1 s and 0.04 after 2 s. The clamp stops a long frame from overshooting EndColor.
    const float t = std::clamp(dt * timer * Speed, 0.f, 1.f);
    CurrentColor.r += (EndColor.r - CurrentColor.r) * t;
    CurrentColor.g += (EndColor.g - CurrentColor.g) * t;
    CurrentColor.b += (EndColor.b - CurrentColor.b) * t;
    CurrentColor.a += (EndColor.a - CurrentColor.a) * t;
    if (engine::Image* image = img.Live()) image->SetColor(CurrentColor);
}

void AnimatePanel::EndScene(bool isCheck) {
    // Cleared before the manager moves on: the next frame's fade may take the same picture.
    if (engine::Image* image = img.Live()) image->SetColor(engine::Color::clear);
    Cutscene::EndScene(isCheck);
}

}  // namespace game
