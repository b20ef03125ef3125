#pragma once
// Which country the device is in, asked once per run of an IP-to-country web service at
// `host` + "/country" (a plain two-letter answer). One answer, "RU", moves the bottom banner
// from the second banner network to the mediation service and keeps the second network from
// starting. A failed or unanswered request leaves the flag clear.
//
// On this machine the web is the local stand-in: it answers the country address with the
// `country` setting (empty: it fails, as an unreachable service does).

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Routine;
}

namespace game {

class CountryChecker : public engine::Component {
public:
    // Set by an answer of "RU"; never cleared.
    static inline bool russiaCountry = false;

    std::string host = "http://127.0.0.1:8080";
    // How long the request may take before it counts as failed.
    float timeoutSeconds = 10.f;
    // What the local stand-in answers.
    std::string country = "GB";

    void OnCreate() override;
    engine::Routine GetCountryFromIP();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("host", &CountryChecker::host);
        v.Field("timeoutSeconds", &CountryChecker::timeoutSeconds);
        v.Field("country", &CountryChecker::country);
    }
};

}  // namespace game
