/*
 * Chooses and plays an NPC's spoken clips. All phrase kinds share one rest time on the game clock,
 * so a recent greeting can also hold back an alarm.
 */
#include "game/population/TalkingObject.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "game/population/BaseNPC.h"

ENGINE_REGISTER_COMPONENT(game::TalkingObject, "TalkingObject");

namespace game {

void TalkingObject::OnCreate() { audioSource.Reset(GetComponent<engine::AudioSource>()); }

void TalkingObject::TalkPhraseOfType(PhraseType type) {
    const float now = float(engine::Time::GameTime());
    if (now < nextAvaibleTalkTime) return;
    const Phrase* phrase = nullptr;
    // Only the first entry of the kind counts; clips in a later entry of the same kind are not
    // reached.
    for (const Phrase& p : Phrases)
        if (p.Type == type) {
            phrase = &p;
            break;
        }
    if (!phrase || phrase->Clips.empty()) return;
    const engine::AudioClipHandle clip = phrase->Clips[size_t(engine::Random::Range(0, int(phrase->Clips.size())))];
    if (!clip) return;
    // A pick that fails its chance still costs one clip length, so asking every frame does not
    // roll every frame. A 1.5 s clip rests the voice for 1.5 s unsaid and 3 s said.
    float cooldown = clip->length;
    // A chance of 0 never speaks, even on a draw of exactly 0.
    if (phrase->ChanceToProc > 0.f && engine::Random::Value() <= phrase->ChanceToProc) {
        if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(clip);
        cooldown *= SuccessfulPhraseCooldownCounter;
    }
    nextAvaibleTalkTime = now + cooldown;
}

bool TalkingObject::IsGreetingAvaible() {
    // Looked up on first use and again while none is found; without a parent NPC the answer is no.
    if (!parentNPC) parentNPC.Reset(GetComponentInParent<BaseNPC>());
    const BaseNPC* npc = parentNPC.Get();
    return npc && npc->CurrentControllerType() == BaseNPC::NPCControllerType::Simple;
}

}  // namespace game
