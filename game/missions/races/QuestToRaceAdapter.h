#pragma once
// Asks the player, on the yes/no panel, whether to start the race a mission step stands for.
// Yes sets the race up; no gives the mission up at once (it can be started again).

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class Qwest;

class QuestToRaceAdapter : public engine::Component {
public:
    // The wait before the question, so that the step's own start is through.
    static constexpr float OfferDelay = 0.1f;

    std::string displayText = "Are you sure you want to start the race?";
    // Seconds after a no before the cancel's reset.
    int32_t delayTime = 10;

    // Throws "QuestToRaceAdapter is not initialized" when the scene has none.
    static QuestToRaceAdapter& Instance();
    static QuestToRaceAdapter* InstanceOrNull() { return instance.Live(); }

    // The question, after a short wait; the same as the step's offer.
    void InitQuest(int32_t raceNumber, Qwest* qwest) { StartUniversalYesNoPanel(raceNumber, qwest); }
    void StartUniversalYesNoPanel(int32_t raceNumber, Qwest* qwest);
    // Cancels the mission at once, and `sec` seconds later resets the cancel.
    void Timer(int32_t sec, Qwest* qwest);

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("displayText", &QuestToRaceAdapter::displayText);
        v.Field("delayTime", &QuestToRaceAdapter::delayTime);
    }

private:
    engine::Routine Offer(int32_t raceNumber, Qwest* qwest);
    engine::Routine ResetLater(int32_t sec, Qwest* qwest);
    static inline engine::Ref<QuestToRaceAdapter> instance;
};

}  // namespace game
