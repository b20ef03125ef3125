/*
 * Keeps a fixed set of sphere objects and reuses them as short-lived markers. Sphere picks a slot
 * and hands it to Show, which places the sphere and sets a countdown; OnFrame lowers the
 * countdowns and hides the spheres that ran out, which makes their slots reusable. The spheres
 * hang under one root object, and OnFrame copies the Enabled flag to that root, so a change of the
 * flag shows at the next frame.
 */
#include "game/camera/tools/DebugDraw.h"

#include <algorithm>
#include <memory>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveShapes.h"
#include "game/camera/CameraInstance.h"

namespace game {

bool DebugDraw::Enabled = true;
engine::Ref<DebugDraw> DebugDraw::instance;

DebugDraw& DebugDraw::Instance() {
    if (DebugDraw* live = instance.Live()) return *live;
    return CameraInstance::CreateInstance<DebugDraw>("DebugDraw");
}

void DebugDraw::OnCreate() {
    instance.Reset(this);
    engine::SceneObject& root = Owner().GetWorld().CreateObject("DebugRoot");
    root.GetTransform().SetParent(&GetTransform(), false);
    debugRoot.Reset(&root);
    dbgObjects = {};
}

void DebugDraw::OnFrame() {
    engine::SceneObject* root = debugRoot.Get();
    if (root && root->ActiveSelf() != Enabled) root->SetActive(Enabled);
    for (DbgObject& slot : dbgObjects) {
        engine::SceneObject* sphere = slot.obj.Get();
        if (!sphere) continue;
        // The countdown rests at -1. A timer of 2 goes to 1, 0 and -1 over three calls, and the
        // sphere is hidden on the third.
        if (slot.timer >= 0) --slot.timer;
        if (slot.timer < 0 && sphere->ActiveSelf()) sphere->SetActive(false);
    }
}

void DebugDraw::Sphere(const engine::Vec3& pos, float scale, const engine::Color& color, int32_t time) {
    for (DbgObject& slot : dbgObjects) {
        if (engine::SceneObject* sphere = slot.obj.Get(); sphere && !sphere->ActiveSelf()) {
            Show(slot, pos, scale, color, time);
            return;
        }
    }
    DbgObject* empty = nullptr;
    // The loop does not stop at a match, so the last empty slot wins and the array fills from its
    // end.
    for (DbgObject& slot : dbgObjects)
        if (!slot.obj.Get()) empty = &slot;
    if (empty) {
        engine::SceneObject& sphere = engine::CreatePrimitive(Owner().GetWorld(), engine::PrimitiveType::Sphere);
        if (engine::SceneObject* root = debugRoot.Get()) sphere.GetTransform().SetParent(&root->GetTransform(), false);
        // One material per sphere: Show colours the shared material, so a common one would
        // recolour every sphere at once.
        auto material = std::make_shared<engine::Material>("DebugSphere", "VertexLit");
        sphere.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        empty->obj.Reset(&sphere);
        Show(*empty, pos, scale, color, time);
        return;
    }
    // Reached only when every slot holds an active sphere. Whole slots are sorted, so each object
    // keeps its own timer, and the front one is the closest to expiry.
    std::stable_sort(dbgObjects.begin(), dbgObjects.end(),
                     [](const DbgObject& a, const DbgObject& b) { return a.timer < b.timer; });
    Show(dbgObjects.front(), pos, scale, color, time);
}

void DebugDraw::Show(DbgObject& slot, const engine::Vec3& pos, float scale, const engine::Color& color,
                     int32_t time) {
    // The slot must hold a sphere, since the reference is used unchecked; Sphere makes sure of
    // that on each of its three paths.
    engine::SceneObject& sphere = *slot.obj.Get();
    sphere.SetActive(true);
    sphere.GetTransform().SetPosition(pos);
    sphere.GetTransform().SetLocalScale(engine::Vec3(scale));
    if (auto* renderer = sphere.GetComponent<engine::MeshRenderer>())
        if (engine::MaterialPtr m = renderer->SharedMaterial()) m->SetColor(color);
    slot.timer = time;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::DebugDraw, "DebugDraw");
