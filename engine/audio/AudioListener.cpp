/*
 * Joins the world's audio system while the component is enabled and leaves it on disable; without
 * such a system neither call does anything.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::OnEnable() {
    if (auto* a = Owner().GetWorld().GetSystem<AudioSystem>()) a->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (auto* a = Owner().GetWorld().GetSystem<AudioSystem>()) a->RemoveListener(*this);
}

}  // namespace engine
