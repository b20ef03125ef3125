/*
 * Asks a web service for the country once, when the component is created, and raises a static flag
 * if the answer is "RU". The request runs in a routine that waits until the callback has filled a
 * shared slot, so creation does not block. Readers of the flag see it clear until then.
 */
#include "game/services/CountryChecker.h"

#include <cctype>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Routine.h"
#include "engine/platform/Log.h"
#include "engine/services/LocalHttp.h"
#include "engine/services/OutsideServices.h"

ENGINE_REGISTER_COMPONENT(game::CountryChecker, "CountryChecker");

namespace game {

namespace {

// Returns a view into the caller's text, valid only while that text lives.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

void CountryChecker::OnCreate() { StartRoutine(GetCountryFromIP()); }

engine::Routine CountryChecker::GetCountryFromIP() {
    engine::OutsideServices& services = engine::OutsideServices::Of(Owner().GetWorld());
    const std::string url = host + "/country";
    if (engine::LocalHttp* local = services.LocalWeb()) {
        // The local answer has to be in place before the request below is sent.
        if (!country.empty()) local->Answer(url, country);
    }
    // The answer lands here even when this component has gone meanwhile; the request's
    // storage is released with the last of the two holders.
    auto answer = std::make_shared<std::optional<engine::HttpResponse>>();
    services.Http().GetAsync(url, timeoutSeconds, [answer](engine::HttpResponse r) { *answer = std::move(r); });
    const std::optional<engine::HttpResponse>* got = answer.get();
    co_await engine::WaitUntil{[got] { return got->has_value(); }};

    const engine::HttpResponse& r = **answer;
    if (r.succeeded) {
        const std::string_view text = Trimmed(r.text);
        engine::Log::Info("Current country: " + std::string(text));
        if (text == "RU") russiaCountry = true;
    } else {
        engine::Log::Error("Error fetching country: " + r.error);
    }
    // Done last, because r refers to the response inside this slot.
    answer->reset();
}

}  // namespace game
