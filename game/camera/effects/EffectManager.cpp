/*
 * Keeps the list of camera effects and steps the playing ones. A request by value goes to the
 * template Create, which reuses or adds the component, lists it and initialises it, so callers get
 * an effect that is ready for Play. The list holds references rather than owning the effects, and
 * Delete takes an effect off the list without destroying it.
 */
#include "game/camera/effects/EffectManager.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "game/camera/effects/CameraEffectKinds.h"

namespace game {

engine::Ref<EffectManager> EffectManager::instance;

void EffectManager::OnCreate() {
    instance.Reset(this);
    effects.clear();
}

CameraEffect* EffectManager::Create(CameraEffects::Type effectType) {
    using T = CameraEffects::Type;
    switch (effectType) {
        case T::Explosion: return Create<ExplosionCFX>();
        case T::Stomp: return Create<Stomp>();
        case T::Earthquake: return Create<Earthquake>();
        case T::Yes: return Create<Yes>();
        case T::No: return Create<No>();
        case T::FireKick: return Create<FireKick>();
        case T::SprintShake: return Create<SprintShake>();
    }
    return nullptr;
}

bool EffectManager::IsRegistered(const CameraEffect* effect) const {
    return std::any_of(effects.begin(), effects.end(), [&](const auto& e) { return e.Get() == effect; });
}

void EffectManager::Register(CameraEffect* effect) {
    if (!effect || IsRegistered(effect)) return;
    effects.emplace_back(effect);
}

void EffectManager::Delete(CameraEffect* effect) {
    // Entries that have become empty are swept out along with the requested one.
    std::erase_if(effects, [&](const auto& e) { return !e.Get() || e.Get() == effect; });
}

void EffectManager::Adopt(CameraEffect& effect) {
    // Init clears the playing flag, so an effect already listed must return here, or asking for it
    // again would silence it in mid-play. The test has to come before Register, which makes it
    // true.
    if (IsRegistered(&effect)) return;
    Register(&effect);
    effect.Init();
}

void EffectManager::PostUpdate() {
    // By index and by reference: an effect destroyed meanwhile reads as none and is skipped.
    for (size_t i = 0; i < effects.size(); ++i) {
        CameraEffect* effect = effects[i].Live();
        if (effect && effect->Playing()) effect->PostUpdate();
    }
}

void EffectManager::StopAll() {
    for (size_t i = 0; i < effects.size(); ++i) {
        if (CameraEffect* effect = effects[i].Live()) {
            // OnStop is called on idle effects too, and all of them stay listed.
            effect->SetPlaying(false);
            effect->OnStop();
        }
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::EffectManager, "EffectManager");
