// A layer table (content/Layers.json) read as a world is made; then the table must still be
// one name per layer and a never-colliding pair must go both ways, in the table and in the
// new world's physics.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    sandbox.Write("Layers.json", fuzz::AsText(data, size));
    engine::World& world = sandbox.NewWorld();  // reads the table
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Install(world);
    for (int a = 0; a < engine::Layers::kCount; ++a) {
        const std::string& name = engine::Layers::LayerToName(a);
        if (!name.empty() && engine::Layers::NameToLayer(name) != a) std::abort();  // a name on two layers
        for (int b = 0; b < engine::Layers::kCount; ++b)
            if (physics.GetIgnoreLayerCollision(a, b) != physics.GetIgnoreLayerCollision(b, a)) std::abort();
    }
    world.Frame(1.f / 30.f);
    return 0;
}
