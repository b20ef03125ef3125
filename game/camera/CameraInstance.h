#pragma once
// The camera root "GameCamera": the scene object under which the camera-side services
// (input, touch controls, transparency, debug drawing, tweens) are created on first use.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

class CameraInstance {
public:
    static constexpr const char* RootName = "GameCamera";

    // The cached root while it lives; else the active object named "GameCamera"; else a new
    // empty object of that name. The result is cached.
    static engine::SceneObject& GetCameraRoot();

    // The first T on the root or one of its active descendants; else a new child object
    // `name` under the root carrying a new T.
    template <class T>
    static T& CreateInstance(std::string_view name) {
        engine::SceneObject& root = GetCameraRoot();
        if (T* found = root.GetComponentInChildren<T>()) return *found;
        engine::SceneObject& child = NewChild(root, name);
        return *child.AddComponent<T>();
    }

private:
    static engine::SceneObject& NewChild(engine::SceneObject& root, std::string_view name);
    static engine::Ref<engine::SceneObject> cameraRoot;
};

}  // namespace game
