/*
 * Returns one childless object that carries both reporters side by side; the minute reporter gets
 * a true flag for each of its three marks.
 */
#include "citygen/interface/CityPlayTime.h"

#include "citygen/scene/SceneParts.h"

namespace citygen {

Json PlayTimeReporters() {
    return {{"name", "PlayTime"},
            {"components", Json::array({Component("SessionEvent"),
                                        Component("KelmSessionAnalyticsManager",
                                                  {{"for1minutes", true}, {"for3minutes", true}, {"for4minutes", true}})})}};
}

}  // namespace citygen
