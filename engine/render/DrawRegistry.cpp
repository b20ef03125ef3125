/*
 * Keeps the lists CollectDrawList reads in step with component events: enabling adds a component
 * to the list of its type, while disabling and destruction both end in Leave. Overlays are not
 * components and are added and removed by explicit calls.
 */
#include "engine/render/DrawRegistry.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PictureRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(DrawRegistry, 44);

namespace {

// The stored kind decides AddRenderer's casts, so a new renderer type needs a branch both here and
// there; as Other it draws nothing.
RendererKind KindOf(Renderer& r) {
    if (ComponentAs<MeshRenderer>(&r)) return RendererKind::Mesh;
    if (ComponentAs<SkinnedMeshRenderer>(&r)) return RendererKind::Skinned;
    if (ComponentAs<LineRenderer>(&r)) return RendererKind::Line;
    if (ComponentAs<TrailRenderer>(&r)) return RendererKind::Trail;
    if (ComponentAs<PictureRenderer>(&r)) return RendererKind::Picture;
    return RendererKind::Other;
}

}  // namespace

DrawRegistry* DrawRegistry::Of(World& world) { return world.GetSystem<DrawRegistry>(); }

void DrawRegistry::ComponentEnabledChanged(Component& c, bool enabled) {
    if (!enabled) return Leave(c);
    // The component's address is the key, and Leave must find the same one. Its tests must follow
    // this order too.
    if (auto* r = ComponentAs<Renderer>(&c)) {
        renderers_.Add(&c, {r, KindOf(*r)});
    } else if (auto* camera = ComponentAs<Camera>(&c)) {
        cameras_.Add(&c, camera);
    } else if (auto* ps = ComponentAs<ParticleSystem>(&c)) {
        particles_.Add(&c, ps);
    } else if (auto* light = ComponentAs<Light>(&c)) {
        lights_.Add(&c, light);
    }
}

// A component that was disabled first has already left; removing it again finds no slot and does
// nothing.
void DrawRegistry::ComponentDestroyed(Component& c) { Leave(c); }

// Must name the same types as ComponentEnabledChanged and Leave.
bool DrawRegistry::Hears(const Component& c) const {
    return ComponentAs<Renderer>(&c) || ComponentAs<Camera>(&c) || ComponentAs<ParticleSystem>(&c) ||
           ComponentAs<Light>(&c);
}

void DrawRegistry::Leave(const Component& c) {
    // Only the list it joined, by the same tests.
    if (ComponentAs<Renderer>(&c)) renderers_.Remove(&c);
    else if (ComponentAs<Camera>(&c)) cameras_.Remove(&c);
    else if (ComponentAs<ParticleSystem>(&c)) particles_.Remove(&c);
    else if (ComponentAs<Light>(&c)) lights_.Remove(&c);
}

// The pointer is not owned: an overlay must be removed before it dies, or the next frame calls
// through a dangling pointer.
void DrawRegistry::AddOverlay(ScreenOverlay& overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end()) overlays_.push_back(&overlay);
}

void DrawRegistry::RemoveOverlay(ScreenOverlay& overlay) { std::erase(overlays_, &overlay); }

}  // namespace engine
