/*
 * Runs the station choice in the middle of a ride. Open pauses play and dresses the marks, OnFrame
 * pulses the chosen terminus, and Leave undoes both. `shown` records that the pause is held, so
 * each pause taken is given back once. Close goes through the manager during a ride, and the
 * manager calls Leave in turn.
 */
#include "game/population/metro/MetroPanel.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/population/metro/Metro.h"
#include "game/population/metro/MetroManager.h"
#include "game/population/metro/MetroMarkForMiniMap.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/UIGame.h"

ENGINE_REGISTER_COMPONENT(game::MetroPanel, "MetroPanel");

namespace game {

MetroManager* MetroPanel::Manager() {
    // Found on first use and kept; while there is no manager, each call looks again.
    if (!manager) manager.Reset(MetroManager::InstanceOrNull());
    return manager.Live();
}

void MetroPanel::Open() {
    PlayerManager* players = PlayerManager::Instance();
    const Player* hero = players ? players->Player() : nullptr;
    MetroManager* metro = Manager();
    if (hero && hero->IsDead()) {
        // No ride without a living hero: nothing keeps the city's people away any longer.
        engine::Log::Info("MetroPanel: the hero is dead, no station panel");
        if (metro) metro->InMetro = false;
        return;
    }
    player.Reset(hero ? &hero->Owner() : nullptr);
    if (MenuPanelManager* panels = MenuManager.Live()) panels->OpenPanel(MetroPaneleAnimator.Live());
    // Opening a panel that is already shown refreshes the marks without pausing a second time.
    if (!shown) {
        shown = true;
        if (UIGame* ui = UIGame::Instance()) ui->Pause(PauseToken);
        else GameplayUtils::PauseGame(PauseToken);
    }
    timer = 0.f;
    if (metro)
        for (const engine::Ref<Metro>& station : metro->Metros)
            if (Metro* m = station.Live())
                if (MetroMarkForMiniMap* mark = m->MetroMark.Live()) mark->SetMetroSprite(MetroMapSprite);
    UpdateMarks();
}

void MetroPanel::UpdateMarks() {
    MetroManager* metro = Manager();
    if (!metro) return;
    for (const engine::Ref<Metro>& station : metro->Metros) {
        Metro* m = station.Live();
        MetroMarkForMiniMap* mark = m ? m->MetroMark.Live() : nullptr;
        if (!mark) continue;
        // The terminus is tested first, so a station that is both current and chosen shows as
        // chosen.
        if (metro->TerminusMetro.Get() == m) mark->Select();
        else if (metro->CurrentMetro.Get() == m) mark->SetCurrent();
        else mark->DisableSelected();
    }
}

void MetroPanel::Close() {
    MetroManager* metro = Manager();
    if (metro && metro->InMetro) {
        // ExitMetro calls Leave itself and then brings the hero out, hence the return.
        metro->ExitMetro();
        return;
    }
    Leave();
}

void MetroPanel::Leave() {
    if (!shown) return;
    // Cleared before anything else, so that if changing panels disables this one, OnDisable finds
    // nothing left to resume.
    shown = false;
    if (UIGame* ui = UIGame::Instance()) ui->Resume(PauseToken);
    else GameplayUtils::ResumeGame(PauseToken);
    if (MetroManager* metro = Manager())
        for (const engine::Ref<Metro>& station : metro->Metros)
            if (Metro* m = station.Live())
                if (MetroMarkForMiniMap* mark = m->MetroMark.Live()) mark->SetNormalSprite(MenuMapSprite);
    // Forgotten so that the next terminus, even the same station, counts as new in OnFrame and
    // starts its pulse from zero.
    animatedMetro.Reset(nullptr);
    MenuPanelManager* panels = MenuManager.Live();
    // Goes back to the first panel only if this one is still current; a panel opened meanwhile
    // stays.
    if (panels && panels->GetCurrentPanel() == MetroPaneleAnimator.Get()) panels->OpenPanel(panels->FirstOpen.Live());
}

void MetroPanel::OnDisable() {
    if (!shown) return;
    shown = false;
    GameplayUtils::ResumeGame(PauseToken);
}

void MetroPanel::OnFrame() {
    MetroManager* metro = shown ? Manager() : nullptr;
    Metro* terminus = metro ? metro->TerminusMetro.Live() : nullptr;
    if (!terminus) return;
    // A new choice gives the old mark its size back and restarts the pulse. The old mark's colour
    // is left to UpdateMarks.
    if (animatedMetro.Get() != terminus) {
        if (Metro* old = animatedMetro.Live())
            if (MetroMarkForMiniMap* mark = old->MetroMark.Live()) mark->IconScale = NormalScale;
        animatedMetro.Reset(terminus);
        timer = 0.f;
    }
    Pulse(*terminus);
}

// Eases the mark towards a target by a fraction of what remains each frame: large and StartColor
// in the first half of the cycle, normal and EndColor in the second.
void MetroPanel::Pulse(Metro& terminus) {
    MetroMarkForMiniMap* mark = terminus.MetroMark.Live();
    if (!mark) return;
    // Counted in physics steps: play is paused while the panel shows.
    const float step = engine::Time::FixedDeltaTime();
    timer += step;
    const AnimationSetup& a = AnimationSettings;
    // The frame that passes the cycle's end only resets the timer; the mark moves again on the
    // next one.
    if (timer > a.timePerFrame) {
        timer = 0.f;
        return;
    }
    const bool firstHalf = timer < a.timePerFrame * 0.5f;
    // With a step of 0.02 the colour covers 0.16 of the way and the size 0.04: from 20 towards 40
    // the size goes to 20.8, then 21.568. The clamp keeps a long step from overshooting.
    const float colourStep = std::clamp(step * 8.f, 0.f, 1.f), scaleStep = std::clamp(2.f * step, 0.f, 1.f);
    const float scaleTo = firstHalf ? NormalScale * a.Scale : NormalScale;
    mark->SetIconColorTowards(firstHalf ? a.StartColor : a.EndColor, colourStep);
    mark->IconScale += (scaleTo - mark->IconScale) * scaleStep;
}

}  // namespace game
