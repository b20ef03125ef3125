#pragma once
// Particles as data: a system emits particles at its object's position along its forward
// axis, at `RateOverTime` per second while playing and emitting, or N at once on request;
// each lives `StartLifetime` seconds (scaled time) and moves at `StartSpeed`, pulled by
// gravity times `GravityModifier`. A system with `PlayOnAwake` starts playing when switched
// on. A non-looping system stops emitting after `Duration` seconds and counts as playing
// until its last particle dies; Stop ends playing at once (the live particles run out unless
// cleared).
//
// Play, Stop, Clear, Pause and Emit act on the child systems too unless told otherwise.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/MathFieldCodecs.h"

namespace engine {

enum class ParticleStopBehavior : int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };
inline constexpr EnumEntry<ParticleStopBehavior> kParticleStopBehaviorNames[] = {
    {ParticleStopBehavior::StopEmittingAndClear, "StopEmittingAndClear"},
    {ParticleStopBehavior::StopEmitting, "StopEmitting"}};
constexpr std::span<const EnumEntry<ParticleStopBehavior>> EnumMembers(ParticleStopBehavior) {
    return kParticleStopBehaviorNames;
}

enum class ParticleSimulationSpace : int32_t { Local = 0, World = 1 };
inline constexpr EnumEntry<ParticleSimulationSpace> kParticleSimulationSpaceNames[] = {
    {ParticleSimulationSpace::Local, "Local"}, {ParticleSimulationSpace::World, "World"}};
constexpr std::span<const EnumEntry<ParticleSimulationSpace>> EnumMembers(ParticleSimulationSpace) {
    return kParticleSimulationSpaceNames;
}

struct Particle {
    Vec3 position{0.f};  // in the simulation space
    Vec3 velocity{0.f};
    float remainingLifetime = 0;
    float startLifetime = 0;
    float size = 1;
    Color color = Color::white;
};

class ParticleSystem : public Component {
public:
    float Duration = 5.f;
    bool Looping = true;
    bool PlayOnAwake = true;
    float StartLifetime = 5.f;
    float StartSpeed = 5.f;
    float StartSize = 1.f;
    Color StartColor = Color::white;
    float GravityModifier = 0.f;
    int32_t MaxParticles = 1000;
    bool EmissionEnabled = true;
    float RateOverTime = 10.f;
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now (also while stopped), within `MaxParticles`.
    void Emit(int count);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return playing_ && !paused_ && emitting_ && EmissionEnabled; }
    // Playing, or live particles remain.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return int(particles_.size()); }
    std::span<const Particle> Particles() const { return particles_; }
    // Seconds into the current cycle.
    float CycleTime() const { return time_; }
    // Moves the system on by `dt` seconds (the frame hook does this with the frame's time).
    void Simulate(float dt);

    void OnEnable() override;
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Duration", &ParticleSystem::Duration);
        v.Field("Looping", &ParticleSystem::Looping);
        v.Field("PlayOnAwake", &ParticleSystem::PlayOnAwake);
        v.Field("StartLifetime", &ParticleSystem::StartLifetime);
        v.Field("StartSpeed", &ParticleSystem::StartSpeed);
        v.Field("StartSize", &ParticleSystem::StartSize);
        v.Field("StartColor", &ParticleSystem::StartColor);
        v.Field("GravityModifier", &ParticleSystem::GravityModifier);
        v.Field("MaxParticles", &ParticleSystem::MaxParticles);
        v.Field("EmissionEnabled", &ParticleSystem::EmissionEnabled);
        v.Field("RateOverTime", &ParticleSystem::RateOverTime);
        v.Field("SimulationSpace", &ParticleSystem::SimulationSpace);
        v.Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::PlayAll));
        v.Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::StopAll));
    }

private:
    void PlayAll() { Play(); }
    void StopAll() { Stop(); }
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void EmitOne();

    std::vector<Particle> particles_;
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
};

}  // namespace engine
