/*
 * OnStart schedules SetUp, which places the sources and starts Detection, a check repeated every
 * DetectTimeOut seconds. In a sphere zone Detection itself starts and stops the sounds; in a box
 * zone it only enables the trigger, whose events start them and, on leaving, begin a fade that
 * ends in StopSounds. OnFrame fades a playing zone towards the goal chosen by muting, and SoftStop
 * takes that fade over while softStopping is set. Enclosing zones read IsPlaing to quieten
 * themselves while a nested one plays.
 */
#include "game/runtime/sound/AmbientSoundPoint.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sound/SoundManager.h"

ENGINE_REGISTER_COMPONENT(game::AmbientSoundPoint, "AmbientSoundPoint");
ENGINE_REGISTER_COMPONENT(game::ActivateOnTriggerStayHack, "ActivateOnTriggerStayHack");

namespace game {

void AmbientSoundPoint::OnStart() {
    AmbientLayer = engine::Layers::NameToLayer(AmbiantSoundLayerName);
    // Stays set until SetUp runs, so OnEnable can schedule the call again if it was lost in
    // between.
    setUpDue = true;
    Invoke("SetUp", DetectTimeOut);
    SoundManager& settings = SoundManager::instance();
    currentVolume = settings.GetSoundValue();
    // The event carries the new value: taken as it is, never multiplied into the old one.
    settings.GameSoundChanged.Add(this, [this](float value) { currentVolume = value; });
}

void AmbientSoundPoint::OnEnable() {
    if (setUpDue && !IsInvoking("SetUp")) Invoke("SetUp", DetectTimeOut);
    if (!setUpDone) return;
    StopRoutine(detection);  // switched off alone, the old one ran on
    detection = StartRoutine(Detection());
}

void AmbientSoundPoint::OnDisable() { StopSounds(); }

void AmbientSoundPoint::SetUp() {
    setUpDue = false;
    setUpDone = true;
    engine::World& world = Owner().GetWorld();
    if (engine::SceneObject* hero = world.FindWithTag("Player")) player.Reset(&hero->GetTransform());
    pointsParent.Reset(GetTransform().Root()->FindChild(PointsParetName));
    ambientSoundPoints.clear();
    for (AmbientSoundPoint* zone : GetComponentsInChildren<AmbientSoundPoint>(true)) ambientSoundPoints.emplace_back(zone);
    if (AmbientLayer >= 0) Owner().SetLayer(AmbientLayer);

    const engine::Ref<AmbientSoundPoint> self(this);
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* prefab = AmbiantPointPrefab.object.Live();
    for (size_t i = 0; i < AmbientPoints.size(); ++i) {
        engine::SceneObject* sound =
            pool && prefab ? pool->GetFromPool(prefab, GetTransform().Position(), GetTransform().Rotation()) : nullptr;
        // Both checks allow for hooks run by the pool call: the zone may be gone, or AmbientPoints
        // may have become shorter, before a point is referenced.
        if (!self) return;
        if (!sound || i >= AmbientPoints.size()) continue;
        AmbientPoint& point = AmbientPoints[i];
        sound->GetTransform().SetParent(pointsParent.Live());
        sound->GetTransform().SetPosition(GetTransform().Position());
        sound->SetName(Owner().Name() + "_" + std::to_string(i));
        engine::AudioSource* source = sound->GetComponent<engine::AudioSource>();
        if (!source) continue;
        point.AudioSource.Reset(source);
        source->SetClip(point.AmbientSound);
        source->SetLoop(true);
        point.CurrentVolume = point.MinVolume;
        // CurrentVolume leaves out the sound setting, which is multiplied in only here and in
        // FadeStep: a MinVolume of 0.2 at a setting of 0.5 gives the source 0.1.
        source->SetVolume(point.MinVolume * currentVolume);
        source->SetMaxDistance(SwitchingDistance);
        point.AudioMixer = source->OutputMixerGroup();
    }
    if (CurrZoneType == ZoneType::Box) {
        auto* box = Owner().AddComponent<engine::BoxCollider>();
        if (!self) return;
        box->SetIsTrigger(true);
        box->SetSize(BoxRect);
        BoxTrigger.Reset(box);
        Owner().AddComponent<ActivateOnTriggerStayHack>();
        if (!self) return;
        // The mean side stands in for a radius: a box of 30, 10 and 20 gives 20, so Detection
        // enables the trigger within 40 and mutes beyond 18.
        SwitchingDistance = (BoxRect.x + BoxRect.y + BoxRect.z) / 3.f;
    }
    detection = StartRoutine(Detection());
}

engine::Routine AmbientSoundPoint::Detection() {
    co_await engine::WaitUntil{[this] { return player.Live() != nullptr; }};
    for (;;) {
        engine::Transform* hero = player.Live();
        // While the hero's transform is gone the zone keeps its last state and looks again after
        // the wait.
        if (hero) {
            const float distance = glm::distance(hero->Position(), GetTransform().Position());
            if (CurrZoneType == ZoneType::Sphere) {
                if (distance < SwitchingDistance) StartSounds();
                else StopSounds();
            } else if (engine::BoxCollider* box = BoxTrigger.Live()) {
                // The extra SwithOfset switches the trigger on before the hero reaches that
                // distance, as the check runs only every half second.
                box->SetEnabled(distance < SwitchingDistance + SwithOfset);
            }
            // With a SwitchingDistance of 10 the quiet goal applies beyond 9.
            muting = distance > MuteLerpSensitivity * SwitchingDistance || NestedZonePlays();
        }
        co_await engine::WaitSeconds{DetectTimeOut};
    }
}

bool AmbientSoundPoint::NestedZonePlays() const {
    for (const engine::Ref<AmbientSoundPoint>& ref : ambientSoundPoints) {
        const AmbientSoundPoint* zone = ref.Live();
        // The list holds this zone too; without the skip it would mute itself as soon as it
        // played.
        if (zone && zone != this && zone->IsPlaing) return true;
    }
    return false;
}

void AmbientSoundPoint::StartSounds() {
    // Detection calls this on every pass in range, and without the guard Play would be called each
    // time.
    if (IsPlaing) return;
    IsPlaing = true;
    for (AmbientPoint& point : AmbientPoints)
        if (engine::AudioSource* source = point.AudioSource.Live(); source && source->IsActiveAndEnabled())
            source->Play();
}

void AmbientSoundPoint::StopSounds() {
    // Comes before the guard so that no fade routine or softStopping flag outlives the stop.
    EndSoftStop();
    if (!IsPlaing) return;
    IsPlaing = false;
    for (AmbientPoint& point : AmbientPoints)
        if (engine::AudioSource* source = point.AudioSource.Live()) source->Stop();
}

bool AmbientSoundPoint::FadeStep(bool towardsMin) {
    // At 0.02 s a frame the factor is 0.01, one percent of the remaining way. The upper limit
    // keeps a frame longer than two seconds from overshooting the goal.
    const float factor = std::clamp(engine::Time::DeltaTime() * MuteLerpSpeed, 0.f, 1.f);
    for (AmbientPoint& point : AmbientPoints) {
        engine::AudioSource* source = point.AudioSource.Live();
        if (!source) continue;
        const float target = towardsMin ? point.MinVolume : point.MaxVolume;
        // Each step covers a share of what is left, so the goal is approached ever more slowly;
        // the 0.001 tolerance below decides arrival.
        point.CurrentVolume += (target - point.CurrentVolume) * factor;
        source->SetVolume(currentVolume * point.CurrentVolume);
        // The point's own volume against its own goal: the sound setting scales the source only.
        if (std::abs(point.CurrentVolume - target) < 0.001f) return true;
    }
    return false;
}

void AmbientSoundPoint::OnFrame() {
    // SoftStop makes its own fade steps, so stepping here as well would fade twice a frame,
    // possibly towards the full volume.
    if (IsPlaing && !softStopping) FadeStep(muting);
}

engine::Routine AmbientSoundPoint::SoftStop() {
    while (!FadeStep(true)) co_await engine::NextFrame{};
    // Cleared first, or StopSounds would go through EndSoftStop and stop the very routine that is
    // calling it.
    softStopping = false;
    StopSounds();
}

void AmbientSoundPoint::EndSoftStop() {
    if (!softStopping) return;
    softStopping = false;
    StopRoutine(softStop);
}

bool AmbientSoundPoint::IsPlayer(const engine::Collider& other) const {
    const engine::Transform* hero = player.Live();
    return hero && other.GetTransform().IsChildOf(*hero);
}

void AmbientSoundPoint::OnTriggerBegin(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    // On a return during the fade the sounds are still playing, so StartSounds does nothing and
    // OnFrame carries on from the volume reached.
    EndSoftStop();
    StartSounds();
}

void AmbientSoundPoint::OnTriggerEnd(engine::Collider& other) {
    // The last test keeps a second hero collider, leaving during the fade, from starting another
    // routine.
    if (!IsPlayer(other) || !IsPlaing || softStopping) return;
    // Set before the start because SoftStop clears it when done; set afterwards, it could stay on
    // if the fade ended at once.
    softStopping = true;
    softStop = StartRoutine(SoftStop());
}

}  // namespace game
