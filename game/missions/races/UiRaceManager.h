#pragma once
// The race screens: the player's position among the racers ("2/4") and the lap ("LAP 1/2",
// only in races of more than one lap) while the race is under way, the countdown animation
// on the grid, and the result table once the player is through, filled up with the racers
// still on the track in the order they stand. Closing the result table ends the race.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Text.h"
#include "game/missions/races/RaceState.h"
#include "game/missions/races/Racer.h"
#include "game/missions/races/ResultTableInfoPanel.h"

namespace game {

class UiRaceManager : public engine::Component {
public:
    static constexpr const char* StartCountdownParameter = "StartCountdown";

    RaceState raceState = RaceState::BeforeStart;
    engine::Ref<engine::Text> racePositionView;
    engine::Ref<engine::Text> lapNumberView;
    engine::Ref<ResultTableInfoPanel> resultTableInfoPanelView;
    engine::Ref<engine::Animator> countdown;
    // The countdown clip's name in the countdown animator's controller.
    std::string animationCountdown;

    // Throws "UiRaceManager is not initialized" when the scene has none.
    static UiRaceManager& Instance();
    static UiRaceManager* InstanceOrNull() { return instance.Live(); }

    // The racer takes the next place in the result table (an opponent's autopilot at its
    // finish line, the race at the player's).
    void AddItemToResultTable(std::shared_ptr<Racer> racer, bool isPlayer);
    // The countdown clip, or none; and its length in seconds (0 without one).
    const engine::AnimationClip* GetAnimationCountdown() const;
    float CountdownLength() const;
    // The result table's close button: the finished race is torn down.
    void CloseResultTable();

    // "<place>/<racers>" and "LAP <lap>/<laps>".
    static std::string PositionText(int32_t place, int32_t racers);
    static std::string LapText(int32_t lapIndex, int32_t laps);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("racePositionView", &UiRaceManager::racePositionView);
        v.Field("lapNumberView", &UiRaceManager::lapNumberView);
        v.Field("resultTableInfoPanelView", &UiRaceManager::resultTableInfoPanelView);
        v.Field("countdown", &UiRaceManager::countdown);
        v.Field("animationCountdown", &UiRaceManager::animationCountdown);
        v.Method("CloseResultTable", &UiRaceManager::CloseResultTable);
    }

private:
    void RaceStateChanged(RaceState state);
    void ShowRaceViews(bool show);
    void ShowResultTable(bool show);
    void ClearResultTable();
    // Every racer of the standings not yet in the result table, in standings order.
    void FillResultTable();
    engine::Routine CountdownRoutine();

    static inline engine::Ref<UiRaceManager> instance;
    engine::EventHandle stateHandle;
};

}  // namespace game
