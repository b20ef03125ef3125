#pragma once
// Raises its editor-bound event each time its object is switched on (the environment of a
// game start: lights, effects, sounds).

#include "engine/core/Component.h"
#include "engine/ui/EventList.h"

namespace game {

class EnableEnvironment : public engine::Component {
public:
    engine::EventList<> OnStartGame;

    void OnEnable() override { OnStartGame.Invoke(); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("OnStartGame", &EnableEnvironment::OnStartGame);
    }
};

}  // namespace game
