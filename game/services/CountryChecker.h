#pragma once
// Which country the device is in, asked once per run: one answer ("RU") moves the bottom
// banner from the second banner network to the mediation service and keeps the second
// network from starting. No web service is asked on this machine: the answer is the
// component's `country` setting (empty: no answer, as when the request fails).

#include <string>

#include "engine/core/Component.h"

namespace game {

class CountryChecker : public engine::Component {
public:
    // Set by an answer of "RU"; never cleared.
    static inline bool russiaCountry = false;

    std::string country;

    void OnCreate() override { GetCountryFromIP(); }
    void GetCountryFromIP();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("country", &CountryChecker::country);
    }
};

}  // namespace game
