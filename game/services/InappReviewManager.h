#pragma once
// Opens the store's own rating sheet from inside the game, after a player gave four or five
// stars. It lives on the services object beside the ad controller. The store is asked for a
// review flow a tenth of a second (real time) after the call, and the flow it hands over is
// launched; an error at either step is logged in orange and ends it, success in green.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class InappReviewManager : public engine::Component {
public:
    void showRateMenu();
    engine::Routine requireRate();

    template <class V>
    static void DescribeFields(V& v) {
        v.Method("showRateMenu", &InappReviewManager::showRateMenu);
    }
};

}  // namespace game
