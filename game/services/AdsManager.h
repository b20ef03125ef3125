#pragma once
// The one door to advertising and analytics: gameplay and menus call it (mostly through the
// one-line forwarders of MyAdsScript) with a placement or event name and never talk to a
// service directly. No ad or analytics service is linked in, so events are written to the log.

#include <string_view>

namespace game {

class AdsManager {
public:
    // Logs "Events: " + name; a parameterless analytics event.
    static void LogEvent(std::string_view name);
};

// One-line forwarders to the facade, for buttons and gameplay.
class MyAdsScript {
public:
    static void LogEvent(std::string_view name) { AdsManager::LogEvent(name); }
};

}  // namespace game
