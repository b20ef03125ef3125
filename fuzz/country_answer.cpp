// The IP-to-country service's answer, as the country checker reads it: any text must leave
// the banner flag clear unless, white space trimmed, it is exactly "RU".

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/services/LocalHttp.h"
#include "engine/services/OutsideServices.h"
#include "game/services/CountryChecker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    std::string_view text = fuzz::AsText(data, size);
    game::CountryChecker::russiaCountry = false;
    engine::World& world = sandbox.NewWorld();
    engine::SceneObject& services = world.CreateObject("Services");
    services.SetActive(false);
    game::CountryChecker* checker = services.AddComponent<game::CountryChecker>();
    checker->country.clear();
    engine::OutsideServices::Of(world).LocalWeb()->Answer(checker->host + "/country", std::string(text));
    services.SetActive(true);
    for (int i = 0; i < 3; ++i) world.Frame(1.f / 30.f);

    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (game::CountryChecker::russiaCountry != (text == "RU")) std::abort();
    game::CountryChecker::russiaCountry = false;
    return 0;
}
