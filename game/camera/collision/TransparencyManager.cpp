/*
 * Fades occluding objects through the alpha of their shared materials and restores them
 * afterwards. UpdateObject adds an entry or renews an existing one, and OnFrame runs Step, which
 * moves each alpha toward the transparent or the original value and drops entries that are
 * finished or whose object is gone. An occluder has to be reported again within fadeoutTimerMax to
 * stay faded. Quitting puts the original alphas back.
 */
#include "game/camera/collision/TransparencyManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraInstance.h"
#include "game/camera/Math.h"

namespace game {

engine::Ref<TransparencyManager> TransparencyManager::instance;

namespace {
// Closer than this (far below one step of an 8-bit alpha) the fade is over and the alpha
// is set exactly; the spring alone only creeps toward its target.
constexpr float ArrivedAlpha = 1e-5f;
}  // namespace

TransparencyManager& TransparencyManager::Instance() {
    if (TransparencyManager* live = instance.Live()) return *live;
    TransparencyManager& made = CameraInstance::CreateInstance<TransparencyManager>(ObjectName);
    instance.Reset(&made);
    return made;
}

// A manager that is created by other means than Instance() registers here too, so the accessor
// finds it instead of making another.
void TransparencyManager::OnCreate() { instance.Reset(this); }

engine::MaterialPtr TransparencyManager::MaterialOf(const engine::SceneObject& obj) {
    const auto* renderer = obj.GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->SharedMaterial() : nullptr;
}

void TransparencyManager::SetMaterialAlpha(engine::Material& material, float alpha) {
    engine::Color c = material.GetColor();
    c.a = alpha;
    material.SetColor(c);
}

float TransparencyManager::GetAlpha(const engine::SceneObject& obj) {
    const engine::MaterialPtr m = MaterialOf(obj);
    return m ? m->Alpha() : 1.f;
}

void TransparencyManager::SetAlpha(const engine::SceneObject& obj, float alpha) {
    if (const engine::MaterialPtr m = MaterialOf(obj)) SetMaterialAlpha(*m, alpha);
}

// The returned pointer refers into the vector, so an UpdateObject that adds an entry or a Step
// that erases one can invalidate it.
const TransparencyManager::TransObject* TransparencyManager::Find(const engine::SceneObject& obj) const {
    for (const Entry& e : objects)
        if (e.object.Get() == &obj) return &e.state;
    return nullptr;
}

void TransparencyManager::UpdateObject(engine::SceneObject& obj) {
    for (Entry& e : objects) {
        if (e.object.Get() != &obj) continue;
        // Renewing keeps the stored original alpha; reading it again here would record the
        // half-faded value as the original.
        e.state.fadeIn = true;
        e.state.fadeoutTimer = 0.f;
        return;
    }
    Entry entry{engine::Ref<engine::SceneObject>(&obj), MaterialOf(obj), {GetAlpha(obj), true, 0.f}};
    // A material already fading for another occluder: its alpha now is not its own.
    for (const Entry& e : objects)
        if (entry.material && e.material == entry.material) entry.state.originalAlpha = e.state.originalAlpha;
    // Added after the scan so the entry is not compared with itself. If a material that began at 1
    // is now at 0.6, the new entry also stores 1, and fading out does not stop at 0.6.
    objects.push_back(std::move(entry));
}

void TransparencyManager::OnFrame() { Step(engine::Time::DeltaTime()); }

void TransparencyManager::Step(float dt) {
    for (size_t i = 0; i < objects.size();) {
        Entry& e = objects[i];
        engine::SceneObject* obj = e.object.Get();
        if (!obj) {  // destroyed while faded: give its material back its alpha
            if (e.material) SetMaterialAlpha(*e.material, e.state.originalAlpha);
            objects.erase(objects.begin() + std::ptrdiff_t(i));
            // The index stays put after an erase, because the next entry has moved into this slot.
            continue;
        }
        TransObject& s = e.state;
        s.fadeoutTimer += dt;
        // With steps of 0.04 s after the last report the timer reads 0.04, 0.08, 0.12, so the fade
        // back starts on the third.
        if (s.fadeoutTimer > fadeoutTimerMax) s.fadeIn = false;
        float a = GetAlpha(*obj);
        if (s.fadeIn) {
            a = Math::SmoothDamp(a, TransparencyMax, fadeVelocity, TransparencyFadeIn, engine::Scalar::Infinity, dt);
        } else {
            a = Math::SmoothDamp(a, s.originalAlpha, fadeVelocity, TransparencyFadeOut, engine::Scalar::Infinity, dt);
            if (std::fabs(a - s.originalAlpha) < ArrivedAlpha) {
                // Comes before the erase, which would leave the reference to this entry's state
                // pointing at another entry or past the end.
                SetAlpha(*obj, s.originalAlpha);
                objects.erase(objects.begin() + std::ptrdiff_t(i));
                continue;
            }
        }
        SetAlpha(*obj, a);
        ++i;
    }
}

void TransparencyManager::OnAppQuit() {
    // Materials are shared and can outlast the objects, so the alpha is restored through the
    // entry's own material when the object no longer exists.
    for (const Entry& e : objects) {
        if (engine::SceneObject* obj = e.object.Get()) SetAlpha(*obj, e.state.originalAlpha);
        else if (e.material) SetMaterialAlpha(*e.material, e.state.originalAlpha);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::TransparencyManager, "TransparencyManager");
