/*
 * Hands out finishing places and shows them as rows. AddRaceItem counts the place, records the
 * finisher and announces it before it copies the row template, so the result stands even without a
 * template. ClearResultTable resets counters, records and rows together, which keeps them in step.
 */
#include "game/missions/races/ResultTableInfoPanel.h"

#include <string>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(game::RaceItemView, "RaceItemView");
ENGINE_REGISTER_COMPONENT(game::ResultTableInfoPanel, "ResultTableInfoPanel");

namespace game {

void RaceItemView::SetPosition(int32_t n) {
    if (engine::Text* text = position.Get()) text->SetText(std::to_string(n));
}

void RaceItemView::SetRacerName(const std::string& name) {
    if (engine::Text* text = racerName.Get()) text->SetText(name);
}

void ResultTableInfoPanel::AddRaceItem(std::shared_ptr<Racer> racer, bool isPlayer) {
    if (!racer) return;
    // A listener may destroy this panel during the announcement; the reference taken beforehand
    // lets the method stop before it touches a member again.
    const engine::Ref<ResultTableInfoPanel> self(this);
    const int32_t place = ++itemPosition;
    // Set before the announcement, so the player's own finish in third place is reported as (3,
    // 3).
    if (isPlayer) playerPosition = place;
    finishers.push_back({racer, place, isPlayer});
    OnRacerFinished.Invoke(place, playerPosition);
    if (!self.Get()) return;
    const RaceItemView* sample = raceItemViewPrefab.Get();
    if (!sample) return;
    engine::SceneObject& row = Owner().GetWorld().Instantiate(sample->Owner(), raceItemViewHolder.Get());
    row.SetActive(true);
    rows.emplace_back(&row);
    if (RaceItemView* view = row.GetComponent<RaceItemView>()) {
        view->SetPosition(place);
        view->SetRacerName(racer->GetRacerName());
    }
}

void ResultTableInfoPanel::ClearResultTable() {
    itemPosition = playerPosition = 0;
    finishers.clear();
    for (const auto& row : rows)
        if (engine::SceneObject* o = row.Get()) Owner().GetWorld().Destroy(o);
    rows.clear();
}

bool ResultTableInfoPanel::Holds(const Racer* racer) const {
    for (const Finisher& f : finishers)
        if (f.racer.get() == racer) return true;
    return false;
}

void ResultTableInfoPanel::OnDestroy() { OnRacerFinished.Clear(); }

}  // namespace game
