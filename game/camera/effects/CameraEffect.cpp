/*
 * Runs the shared life of a camera effect: joining the manager, playing, fading, looping and
 * stopping. Init finds the camera and Play rewinds the clock; from then on each PostUpdate moves
 * the clock, derives the fade phase from it and ends with OnUpdate, where a kind works out its
 * offset. Kinds weight that offset with Faded and put it on the camera through ApplyRotation and
 * Displace, which do nothing without a camera or with a non-finite value.
 */
#include "game/camera/effects/CameraEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/Interpolation.h"
#include "game/camera/effects/EffectManager.h"

namespace game {

namespace {

// The camera manager's camera; the main camera in a scene without a manager.
engine::Camera* RenderingCamera() {
    if (CameraManager* manager = CameraManager::Instance())
        if (engine::Camera* c = manager->GetCamera()) return c;
    return engine::Camera::Main();
}

bool Finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace

void CameraEffect::Init() {
    playing_ = false;
    camera.Reset(RenderingCamera());
}

void CameraEffect::OnStart() {
    // A camera already held means Init has run, as it does when the manager hands the effect out
    // before it starts; a second Init would clear playing_ and silence an effect that is already
    // playing.
    if (camera) return;
    if (EffectManager* manager = EffectManager::Instance()) manager->Register(this);
    Init();
}

void CameraEffect::OnDestroy() { Delete(); }

void CameraEffect::Delete() {
    if (EffectManager* manager = EffectManager::Instance()) manager->Delete(this);
}

void CameraEffect::Play() {
    timeout = 0.f;
    playing_ = true;
    // A negative Length counts as 0 here. With Length 0.4 and FadeIn 0.5, FadeIn becomes 0.4, so a
    // fade never outlasts the effect.
    const float limit = std::max(Length, 0.f);
    FadeIn = std::min(std::max(FadeIn, 0.f), limit);
    FadeOut = std::min(std::max(FadeOut, 0.f), limit);
    OnPlay();
}

void CameraEffect::Stop() {
    playing_ = false;
    OnStop();
}

void CameraEffect::PostUpdate() {
    timeout += engine::Time::DeltaTime();
    timeoutNormalized = Length > 0.f ? Clamp01(timeout / Length) : 1.f;
    fadeState = FadeState::Full;
    if (FadeIn > 0.f) {
        if (timeout < FadeIn) {
            fadeInNormalized = timeout / FadeIn;
            fadeState = FadeState::FadeIn;
        } else {
            fadeInNormalized = 1.f;
        }
    }
    // Tested after the fade-in, so the fade-out wins where the two overlap: with Length 1, FadeIn
    // 0.8 and FadeOut 0.5, a timeout of 0.6 is FadeOut with fadeOutNormalized 0.2.
    if (FadeOut > 0.f) {
        if (timeout > Length - FadeOut) {
            fadeOutNormalized = Clamp01((timeout - (Length - FadeOut)) / FadeOut);
            fadeState = FadeState::FadeOut;
        } else {
            fadeOutNormalized = 0.f;
        }
    }
    if (timeout > Length) {
        if (Loop) {
            Play();
        } else {
            playing_ = false;
            OnStop();
        }
    }
    OnUpdate();
}

float CameraEffect::Faded(float x) const {
    switch (fadeState) {
        case FadeState::FadeIn: return Interpolation::LerpS3(0.f, x, 1.f - fadeInNormalized);
        case FadeState::FadeOut: return Interpolation::LerpS2(x, 0.f, fadeOutNormalized);
        case FadeState::Full: break;
    }
    return x;
}

engine::Transform* CameraEffect::CameraTransform() const {
    engine::Camera* c = camera.Live();
    return c ? &c->GetTransform() : nullptr;
}

void CameraEffect::ApplyRotation(const engine::Vec3& offset, engine::Vec3& diff, bool local) {
    engine::Transform* t = CameraTransform();
    if (!t || !Finite(offset)) return;
    // Taking out the old offset keeps offsets from piling up: an angle of 12 with 2 applied and a
    // new offset of 3 becomes 13, and diff becomes 3. The early return above leaves diff alone,
    // because the camera was not changed either.
    const engine::Vec3 euler = (local ? t->LocalEulerAngles() : t->EulerAngles()) - diff + offset;
    diff = offset;
    if (local)
        t->SetLocalEulerAngles(euler);
    else
        t->SetEulerAngles(euler);
}

void CameraEffect::Displace(const engine::Vec3& delta) {
    engine::Transform* t = CameraTransform();
    if (!t || !Finite(delta)) return;
    t->SetPosition(t->Position() + delta);
}

}  // namespace game
