#pragma once
// Base of components that exist once, survive scene loads and create themselves on first
// use:
//
//   class MusicBox : public GenericSingletonClass<MusicBox> { ... };
//   MusicBox::Instance()->Play();
//
// A derived type that needs its own creation hook calls this one first.

#include <string>
#include <typeinfo>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace game {

template <class T>
class GenericSingletonClass : public engine::Component {
public:
    // The registered instance; otherwise an existing T of the loaded scenes, or a new scene
    // object named after T's class with a T on it, which then becomes the instance.
    static T* Instance() {
        if (T* live = instance.Live()) return live;
        engine::World& world = engine::World::Current();
        T* found = nullptr;
        for (T* candidate : world.FindObjectsOfType<T>()) {
            if (!candidate->IsDestroyPending() && !candidate->Owner().IsDestroyPending()) {
                found = candidate;
                break;
            }
        }
        if (!found) {
            engine::SceneObject& object = world.CreateObject(engine::detail::ShortTypeName(typeid(T)));
            found = object.AddComponent<T>();
        }
        instance.Reset(found);
        return found;
    }

    // Keeps the object across scene loads; a second copy destroys its object. The instance
    // itself (already registered by Instance() before this hook ran) is kept.
    void OnCreate() override {
        engine::World& world = Owner().GetWorld();
        world.KeepAcrossScenes(Owner());
        T* registered = instance.Live();
        if (registered && registered != static_cast<T*>(this)) {
            world.Destroy(&Owner());
            return;
        }
        instance.Reset(static_cast<T*>(this));
    }

protected:
    GenericSingletonClass() = default;

private:
    static inline engine::Ref<T> instance;
};

}  // namespace game
