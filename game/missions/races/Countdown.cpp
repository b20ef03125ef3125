/*
 * Steps through the countdown's texts and sounds with one shared index.
 */
#include "game/missions/races/Countdown.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::Countdown, "Countdown");

namespace game {

void Countdown::SetAudio(const engine::AudioClipHandle& clip) {
    engine::AudioSource* source = aSource.Get();
    if (!source || !clip) return;
    source->SetClip(clip);
    source->Play();
}

void Countdown::SetText(const std::string& text) {
    if (engine::Text* t = textSource.Get()) t->SetText(text);
}

void Countdown::Tick() {
    if (next < texts.size()) SetText(texts[next]);
    // With four texts and two sounds the ticks play sounds 0, 1, 1, 1; the minimum keeps the index
    // inside the list.
    if (!sounds.empty()) SetAudio(sounds[std::min(next, sounds.size() - 1)]);
    ++next;
}

void Countdown::ResetTicks() {
    next = 0;
    SetText("");
}

}  // namespace game
