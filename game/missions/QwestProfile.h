#pragma once
// The missions' stored progress: which missions are done ("QwestStatus", a map from a
// mission's name to true) and whether the player wants the direction arrow ("QwestArrow").
// A stored record that cannot be read is logged and reads as its default.

#include <map>
#include <string>

namespace game {

class QwestProfile {
public:
    static std::map<std::string, bool> QwestStatus();
    static void SetQwestStatus(const std::map<std::string, bool>& status);
    static bool QwestArrow();
    static void SetQwestArrow(bool show);
    // Whether the done record holds the mission as done.
    static bool IsDone(const std::string& name);
};

}  // namespace game
