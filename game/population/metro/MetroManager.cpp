/*
 * Holds the state of a metro ride and moves it from step to step. A station's trigger sets
 * CurrentMetro, GetInMetro raises InMetro and starts the entry, and the entry's end opens the
 * panel, where the marks set TerminusMetro. TakeTheSubway and ExitMetro both put the panel away
 * first and then let a station bring the hero out, which lowers InMetro.
 */
#include "game/population/metro/MetroManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/ui/Button.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/factions/FactionsManager.h"
#include "game/population/metro/Metro.h"
#include "game/population/metro/MetroPanel.h"

ENGINE_REGISTER_COMPONENT(game::MetroManager, "MetroManager");

namespace game {

MetroManager& MetroManager::Instance() {
    MetroManager* live = instance.Live();
    if (!live) throw std::runtime_error("Metro Manager not find");
    return *live;
}

void MetroManager::OnCreate() {
    instance.Reset(this);
    // The manager owns the proc and runs it from its own physics step, so the raw `this` stays
    // valid.
    slowUpdate = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, SlowUpdatePeriod);
}

void MetroManager::OnStart() {
    // A hero set in the editor is kept. If none is found here, SlowUpdate returns early and
    // distance does not hide the button.
    if (!player)
        if (PlayerManager* players = PlayerManager::Instance())
            if (Player* hero = players->Player()) player.Reset(&hero->Owner());
    if (!getInButton)
        if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance())
            if (engine::Button* button = entry->GetInMetroButton.Get()) getInButton.Reset(&button->Owner());
}

void MetroManager::OnPhysicsStep() {
    if (slowUpdate) slowUpdate->ProceedOnFixedUpdate();
}

void MetroManager::SlowUpdate() {
    const engine::SceneObject* hero = player.Live();
    const Metro* current = CurrentMetro.Live();
    if (!hero || !current) return;
    // Hides the button beyond 7 m, not at exactly 7. CurrentMetro stays set, and stepping into a
    // station's trigger shows the button again.
    if (glm::distance(hero->GetTransform().Position(), current->GetTransform().Position()) > GetInButtonDistance)
        ShowGetInButton(false);
}

void MetroManager::ShowGetInButton(bool show) {
    if (engine::SceneObject* button = getInButton.Live()) button->SetActive(show);
}

void MetroManager::RegisterMetro(Metro* m) {
    if (!m) return;
    // Metros is also a described field, so a station may be listed before it registers; comparing
    // pointers keeps it from being added twice.
    const bool listed = std::any_of(Metros.begin(), Metros.end(), [m](const engine::Ref<Metro>& r) { return r.Get() == m; });
    if (!listed) Metros.emplace_back(m);
}

void MetroManager::SetTerminus(Metro* metro) { TerminusMetro.Reset(metro); }

void MetroManager::GetInMetro() {
    Metro* current = CurrentMetro.Live();
    if (InMetro || !current) return;
    // Set first: a station whose entry ends at once calls the ride off through its callbacks.
    InMetro = true;
    ShowGetInButton(false);
    // The callback may run long after this call, when the cutscene ends, so it holds a Ref and
    // checks that the manager still lives.
    const engine::Ref<MetroManager> self(this);
    current->EnterInMetro([self] {
        if (MetroManager* manager = self.Live()) manager->OnEnteredMetro();
    });
}

void MetroManager::OnEnteredMetro() {
    EasePolice();
    if (game::MetroPanel* panel = MetroPanel.Live()) panel->Open();
}

void MetroManager::EasePolice() {
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    if (!factions) return;
    // Half the relation's size, cut to a whole number: -5 gives 2.5, so 2 stars, and two rises of
    // 2 bring it to -1, which is 0 stars. At -6 it is 3 stars and nothing changes.
    const int32_t stars = int32_t(std::abs(factions->GetPlayerRelationsValue(Faction::Police)) * 0.5f);
    if (stars != 1 && stars != 2) return;
    factions->ChangePlayerRelations(Faction::Police, PoliceRelationEase);
    factions->ChangePlayerRelations(Faction::Police, PoliceRelationEase);
}

void MetroManager::TakeTheSubway() {
    Metro* terminus = TerminusMetro.Live();
    if (!CurrentMetro.Live() || !terminus) return;
    // Play must resume before the exit cutscene starts. `terminus` was read beforehand because
    // ExitFromMetro clears TerminusMetro.
    if (game::MetroPanel* panel = MetroPanel.Live()) panel->Leave();
    terminus->ExitFromMetro();
}

void MetroManager::ExitMetro() {
    if (game::MetroPanel* panel = MetroPanel.Live()) panel->Leave();
    // With no current station there is no exit to lower InMetro, so it is lowered here.
    if (Metro* current = CurrentMetro.Live()) current->ExitFromMetro();
    else InMetro = false;
}

}  // namespace game
