#pragma once
// Small conveniences on scene objects and layer masks.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game::ExtensionMethods {

// Removes every child: during play each is detached and destroyed at the end of the frame;
// outside play (the editor) each is destroyed at once.
void DestroyChildrens(engine::Transform& transform);

// Bit `layer` of the mask, the layer taken modulo 32 (33 reads bit 1, -1 bit 31).
constexpr bool LayerInMask(uint32_t mask, int32_t layer) { return (mask >> (uint32_t(layer) & 31u)) & 1u; }

// The object's component T; null for a missing object or component.
template <class T>
T* MyGetComponent(const engine::SceneObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}
template <class T>
T* MyGetComponent(const engine::Component* component) {
    return component ? component->GetComponent<T>() : nullptr;
}

}  // namespace game::ExtensionMethods
