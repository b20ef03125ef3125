#pragma once
// Two events a scene may fill in, which nothing raises; kept for the scenes that carry it.

#include "engine/core/Component.h"
#include "engine/ui/EventList.h"

namespace game {

class LogEventFirebase : public engine::Component {
public:
    engine::EventList<> OnEnabled;
    engine::EventList<> OnDisabled;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("OnEnabled", &LogEventFirebase::OnEnabled);
        v.Field("OnDisabled", &LogEventFirebase::OnDisabled);
    }
};

}  // namespace game
