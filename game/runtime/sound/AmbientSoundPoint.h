#pragma once
// An ambient zone: looping sounds (traffic, wind, a fountain) that start when the hero comes
// near, fade between their quiet and full volumes, and stop when he leaves. A sphere zone
// plays within SwitchingDistance of its centre; a box zone plays while the hero is inside its
// trigger box. A zone fades to its quiet volumes near its edge and while a zone nested inside
// it plays, so the inner sound takes over.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"

namespace engine {
class AudioMixerGroup;
}

namespace game {

class AmbientSoundPoint : public engine::Component {
public:
    enum class ZoneType : int32_t { Sphere = 0, Box = 1 };

    struct AmbientPoint {
        std::string Name;
        engine::Ref<engine::AudioSource> AudioSource;
        // The source's mixer group, remembered at set-up.
        engine::AudioMixerGroup* AudioMixer = nullptr;
        float CurrentVolume = 0.f;
        engine::AudioClipHandle AmbientSound;
        float MaxVolume = 1.f;
        float MinVolume = 0.f;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("Name", &AmbientPoint::Name);
            v.Field("CurrentVolume", &AmbientPoint::CurrentVolume);
            v.Field("AmbientSound", &AmbientPoint::AmbientSound);
            v.Field("MaxVolume", &AmbientPoint::MaxVolume);
            v.Field("MinVolume", &AmbientPoint::MinVolume);
        }
    };

    static constexpr const char* AmbiantSoundLayerName = "AmbiantSound";
    static constexpr const char* PointsParetName = "AudioSorses";
    static constexpr float MuteLerpSpeed = 0.5f;
    static constexpr float DetectTimeOut = 0.5f;
    static constexpr float MuteLerpSensitivity = 0.9f;
    static constexpr float SwithOfset = 20.f;

    // Editor-set.
    ZoneType CurrZoneType = ZoneType::Sphere;
    float SwitchingDistance = 10.f;
    glm::vec3 BoxRect{0.f};
    engine::TemplateRef AmbiantPointPrefab;
    std::vector<AmbientPoint> AmbientPoints;
    engine::Color GizmosColor = engine::Color::cyan;
    static inline bool AllGizmos = false;

    // Run-time state.
    bool IsPlaing = false;
    bool muting = false;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> pointsParent;
    // The zones nested under this one, itself included.
    std::vector<engine::Ref<AmbientSoundPoint>> ambientSoundPoints;
    float currentVolume = 1.f;
    engine::Ref<engine::BoxCollider> BoxTrigger;

    // The "AmbiantSound" layer, set by the first zone to start.
    static inline int AmbientLayer = -1;

    // Takes the sound value, follows its changes, and sets itself up 0.5 s later.
    void OnStart() override;
    // Back on: the set-up or the detection that going off ended starts again.
    void OnEnable() override;
    // Its sounds, which live under the sound holder, stop with it.
    void OnDisable() override;
    // While playing, fades the points towards their quiet or full volumes.
    void OnFrame() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override;

    // Finds the hero, the sound holder and the nested zones, puts a pooled sound object out
    // for each point and starts the detection.
    void SetUp();
    void StartSounds();
    void StopSounds();
    // One fade step of every point towards its quiet (or full) volume, from the first point;
    // the walk stops at the first point that has arrived, and then answers true.
    bool FadeStep(bool towardsMin);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("CurrZoneType", &AmbientSoundPoint::CurrZoneType);
        v.Field("SwitchingDistance", &AmbientSoundPoint::SwitchingDistance);
        v.Field("BoxRect", &AmbientSoundPoint::BoxRect);
        v.Field("AmbiantPointPrefab", &AmbientSoundPoint::AmbiantPointPrefab);
        v.Field("AmbientPoints", &AmbientSoundPoint::AmbientPoints);
        v.Field("GizmosColor", &AmbientSoundPoint::GizmosColor);
        v.Method("SetUp", &AmbientSoundPoint::SetUp);
    }

private:
    engine::Routine Detection();
    engine::Routine SoftStop();
    bool IsPlayer(const engine::Collider& other) const;
    bool NestedZonePlays() const;
    void EndSoftStop();

    engine::RoutineHandle softStop;
    bool softStopping = false;
    engine::RoutineHandle detection;
    bool setUpDue = false;  // scheduled and not yet run
    bool setUpDone = false;
};

inline constexpr engine::EnumEntry<AmbientSoundPoint::ZoneType> kAmbientZoneTypeNames[] = {
    {AmbientSoundPoint::ZoneType::Sphere, "Sphere"}, {AmbientSoundPoint::ZoneType::Box, "Box"}};
constexpr std::span<const engine::EnumEntry<AmbientSoundPoint::ZoneType>> EnumMembers(AmbientSoundPoint::ZoneType) {
    return kAmbientZoneTypeNames;
}

// Marks a box zone's trigger; its stay handler does nothing.
class ActivateOnTriggerStayHack : public engine::Component {
public:
    void OnTriggerStay(engine::Collider& other) override { (void)other; }
};

}  // namespace game
