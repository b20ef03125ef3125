/*
 * Finds or creates the shared camera root and hangs new objects under it. The cached reference is
 * tested with Live on each call, so a destroyed root is looked up by name or made again.
 */
#include "game/camera/CameraInstance.h"

namespace game {

engine::Ref<engine::SceneObject> CameraInstance::cameraRoot;

engine::SceneObject& CameraInstance::GetCameraRoot() {
    if (engine::SceneObject* cached = cameraRoot.Live()) return *cached;
    engine::World& world = engine::World::Current();
    engine::SceneObject* root = world.Find(RootName);
    if (!root) root = &world.CreateObject(RootName);
    cameraRoot.Reset(root);
    return *root;
}

engine::SceneObject& CameraInstance::NewChild(engine::SceneObject& root, std::string_view name) {
    engine::SceneObject& child = root.GetWorld().CreateObject(std::string(name));
    child.GetTransform().SetParent(&root.GetTransform(), false);
    return child;
}

}  // namespace game
