#pragma once
// An NPC's voice: the phrases it may say (a greeting, an alarm, running off, attacking), each a
// few clips with a chance to be said. A pick starts a pause of one clip's length, two when the
// phrase was said, before the NPC talks again.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"

namespace game {

class BaseNPC;

class TalkingObject : public engine::Component {
public:
    enum class PhraseType : int32_t { Greeting = 0, Alarm = 1, RunOut = 2, Attack = 3 };

    struct Phrase {
        PhraseType Type = PhraseType::Greeting;
        std::vector<engine::AudioClipHandle> Clips;
        float ChanceToProc = 0.f;  // 0..1

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("Type", &Phrase::Type);
            v.Field("Clips", &Phrase::Clips);
            v.Field("ChanceToProc", &Phrase::ChanceToProc);
        }
    };

    // A said phrase keeps the voice quiet for this many clip lengths.
    static constexpr float SuccessfulPhraseCooldownCounter = 2.f;

    // --- editor-set
    std::vector<Phrase> Phrases;

    // --- run-time state
    float nextAvaibleTalkTime = 0.f;  // game clock
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<BaseNPC> parentNPC;

    // Picks a clip of the first phrase of the kind and says it by the phrase's chance; nothing
    // while the voice rests.
    void TalkPhraseOfType(PhraseType type);
    // The owning NPC walks about quietly (its Simple controller) and may greet.
    bool IsGreetingAvaible();

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Phrases", &TalkingObject::Phrases);
    }
};

inline constexpr engine::EnumEntry<TalkingObject::PhraseType> kPhraseTypeNames[] = {
    {TalkingObject::PhraseType::Greeting, "Greeting"},
    {TalkingObject::PhraseType::Alarm, "Alarm"},
    {TalkingObject::PhraseType::RunOut, "RunOut"},
    {TalkingObject::PhraseType::Attack, "Attack"}};
constexpr std::span<const engine::EnumEntry<TalkingObject::PhraseType>> EnumMembers(TalkingObject::PhraseType) {
    return kPhraseTypeNames;
}

}  // namespace game
