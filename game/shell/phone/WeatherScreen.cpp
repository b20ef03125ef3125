/*
 * Fills the weather list when the screen is enabled and puts a weather on after its video. The
 * choice travels through WeatherIndex: the request stores it, and the video's callback calls
 * ApplyWeather, which reads it back for the sky, the particles and then the light.
 */
#include "game/shell/phone/WeatherScreen.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSettings.h"
#include "game/services/AdsManager.h"

ENGINE_REGISTER_COMPONENT(game::WeatherScreen, "WeatherScreen");

namespace game {

namespace {

struct Light {
    bool shadows;
    bool sun;
};
// The shadows and the sun of the first four weathers.
constexpr Light kLights[] = {{true, true}, {false, true}, {false, false}, {false, true}};

}  // namespace

void WeatherScreen::OnEnable() {
    for (const WeatherData& w : Weathers) {
        if (engine::Text* name = w.WeatherNameTxt.Get()) name->SetText(w.WeatherName);
        if (engine::Image* icon = w.WeatherIcon.Get()) icon->SetSprite(w.weatherRender);
    }
}

void WeatherScreen::WatchVideo2UnlockWeather(int32_t index) {
    WeatherIndex = index;
    // The callback holds a Ref and looks the screen up again, so a screen gone before then is
    // skipped.
    const engine::Ref<WeatherScreen> self(this);
    MyAdsScript::ShowRewardedVideo("Weather_mobile", [self] {
        if (WeatherScreen* screen = self.Get()) screen->ApplyWeather();
    });
}

void WeatherScreen::ApplyWeather() {
    if (WeatherIndex < 0 || size_t(WeatherIndex) >= Weathers.size()) {
        engine::Log::Warning("WeatherScreen: there is no weather " + std::to_string(WeatherIndex) + "; the weather stays");
        return;
    }
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.skybox = Weathers[size_t(WeatherIndex)].SkyBox;
    // Walks a copy, so a change to Weathers while SetActive runs cannot upset the loop.
    const std::vector<WeatherData> weathers = Weathers;
    for (size_t i = 0; i < weathers.size(); ++i)
        if (engine::SceneObject* particles = weathers[i].WeatherParticles.Get()) particles->SetActive(int32_t(i) == WeatherIndex);
    // Places 0 to 3 have a light; with index 5 the sky and particles change and this returns.
    if (size_t(WeatherIndex) >= std::size(kLights)) return;
    const Light light = kLights[WeatherIndex];
    engine::RenderSettings::Current().shadows = light.shadows;
    if (engine::SceneObject* sun = directionalLight.Get()) sun->SetActive(light.sun);
}

}  // namespace game
