#include "game/services/CountryChecker.h"

#include <cctype>
#include <string_view>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::CountryChecker, "CountryChecker");

namespace game {

void CountryChecker::GetCountryFromIP() {
    std::string_view answer = country;
    while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.front()))) answer.remove_prefix(1);
    while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.back()))) answer.remove_suffix(1);
    // No answer set: nothing was asked, and the flag stays clear.
    if (answer.empty()) return;
    engine::Log::Info("Current country: " + std::string(answer));
    if (answer == "RU") russiaCountry = true;
}

}  // namespace game
