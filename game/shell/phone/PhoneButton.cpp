/*
 * Forwards a key's press to the phone or the weather screen together with the key's own Text or
 * Index; a press whose target reference is empty does nothing.
 */
#include "game/shell/phone/PhoneButton.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "game/shell/phone/PhoneCallCheatsManager.h"
#include "game/shell/phone/WeatherScreen.h"

ENGINE_REGISTER_COMPONENT(game::PhoneButton, "PhoneButton");

namespace game {

void PhoneButton::PressDigit() {
    if (PhoneCallCheatsManager* phone = Phone.Get()) phone->PressDigitButton(Text);
}

void PhoneButton::BodyPart() {
    if (PhoneCallCheatsManager* phone = Phone.Get()) phone->ImplementBodyPart(Text);
}

void PhoneButton::WatchWeather() {
    if (game::WeatherScreen* weather = Weather.Get()) weather->WatchVideo2UnlockWeather(Index);
}

}  // namespace game
