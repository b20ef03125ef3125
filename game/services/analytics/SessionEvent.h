#pragma once
// Play time reported through the ads facade: from its start, after two minutes of real time
// (pauses do not stop it) "Session_2_Minutes", after five "Session_5_Minutes", then every five
// minutes "Session_10_Minutes" up to "Session_50_Minutes", and then no more.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class SessionEvent : public engine::Component {
public:
    void OnStart() override;

    template <class V>
    static void DescribeFields(V&) {}

private:
    engine::Routine Report();
};

}  // namespace game
