#pragma once
// The push-messaging service: the device's registration token when the service issues one,
// and each message as it arrives (a notification with its title and body, when it has one,
// and the message's data as keys and values, in the order sent). On this machine no message
// service is reached, so nothing arrives by itself; whatever stands in for one raises the
// events. Listeners added with an owner leave with it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

struct PushNotification {
    std::string title;
    std::string body;
};

struct PushMessage {
    std::optional<PushNotification> notification;
    std::vector<std::pair<std::string, std::string>> data;
};

class PushMessaging {
public:
    Event<const std::string&> TokenReceived;
    Event<const PushMessage&> MessageReceived;
};

}  // namespace engine
