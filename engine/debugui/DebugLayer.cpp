/*
 * Registers the debug layer as an engine system, adds it on demand to a world that lacks one, and
 * searches the recorded draws by text.
 */
#include "engine/debugui/DebugLayer.h"

#include "engine/core/SystemRegistry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(DebugLayer, 40);

DebugLayer& DebugLayer::Of(World& world) {
    if (auto* s = world.GetSystem<DebugLayer>()) return *s;
    return world.AddSystem<DebugLayer>(world);
}

const DebugDraw* DebugLayer::Find(std::string_view text) const {
    for (const DebugDraw& d : drawn_)
        if (d.text == text) return &d;
    return nullptr;
}

}  // namespace engine
