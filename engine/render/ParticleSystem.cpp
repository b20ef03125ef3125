/*
 * Emits, ages and moves particles, driven by OnFrame through Simulate. Play, Pause and Stop mainly
 * set flags that Simulate acts on. Each step moves the live particles first, then advances the
 * cycle clock and emits, so a new particle first moves on the following step.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem");

namespace {
constexpr float kGravity = -9.81f;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : Owner().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        // The clock and the emission remainder restart only from a stopped system; Play on a
        // running one keeps its place but turns emission back on.
        if (!p.playing_) {
            p.time_ = 0;
            p.emitDebt_ = 0;
        }
        p.playing_ = true;
        p.emitting_ = true;
        p.particles_.reserve(size_t(std::max(0, p.MaxParticles)));
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        p.playing_ = false;
        p.emitting_ = false;
        p.paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::EmitOne() {
    if (int(particles_.size()) >= MaxParticles) return;
    Particle p;
    const Transform& t = GetTransform();
    // World particles take the object's position and direction at birth and do not follow it
    // afterwards; local ones start at zero along the local forward axis.
    const bool world = SimulationSpace == ParticleSimulationSpace::World;
    p.position = world ? t.Position() : Vec3(0.f);
    p.velocity = (world ? t.Forward() : Vector::Forward) * StartSpeed;
    p.remainingLifetime = p.startLifetime = StartLifetime;
    p.size = StartSize;
    p.color = StartColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0) return;
    // Age and move the live particles; the dead are swapped out.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) {
            // The last particle takes this slot and i stays, so the moved one is aged in its turn.
            // Order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y += kGravity * GravityModifier * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // A stopped system still ages its remaining particles above; only the clock and emission are
    // skipped.
    if (!playing_) return;
    float emitSpan = dt;
    if (emitting_) {
        time_ += dt;
        if (time_ >= Duration) {
            if (Looping && Duration > 0) {
                time_ = std::fmod(time_, Duration);
            } else {
                // Only the part of the step before the end emits: with Duration 5, a clock of 4.75
                // and dt 0.5 reach 5.25, leaving a span of 0.25.
                emitSpan = std::max(0.f, dt - (time_ - Duration));
                time_ = Duration;
                emitting_ = false;
            }
        }
        if (EmissionEnabled && RateOverTime > 0) {
            // The fraction carries over: at rate 10 and dt 0.25, 2.5 are owed, 2 are emitted and
            // 0.5 stays, so the next step emits 3.
            emitDebt_ += RateOverTime * emitSpan;
            const int n = int(std::floor(emitDebt_));
            emitDebt_ -= float(n);
            Emit(n);
        }
    } else if (particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::OnEnable() {
    if (PlayOnAwake) Play(false);
}

void ParticleSystem::OnFrame() { Simulate(Time::DeltaTime()); }

}  // namespace engine
