// One fields object given to every registered component type, as a content file would set
// it; each filled component is written back, copied as a template would be, and destroyed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/JsonText.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    static engine::World& world = sandbox.NewWorld();
    static const std::vector<const engine::ComponentType*> types = engine::AllComponentTypes();
    std::string error;
    const std::optional<engine::Json> fields = engine::ParseJsonText<engine::Json>(fuzz::AsText(data, size), error);
    if (!fields) return 0;
    for (const engine::ComponentType* type : types) {
        if (!type->create || !type->readFields) continue;
        engine::SceneObject& original = world.NewObject("Original", nullptr, true);  // a template: no hooks run
        engine::Component* component = original.AddComponent(*type);
        if (!component) {
            world.DestroyImmediate(&original);
            continue;
        }
        engine::LoadContext ctx;
        ctx.file = "fuzz";
        type->readFields(*component, *fields, ctx);
        if (type->writeFields) (void)type->writeFields(*component);
        engine::SceneObject& copy = engine::TemplateLibrary::Of(world).CopyAsTemplate(original);
        world.DestroyImmediate(&copy);
        world.DestroyImmediate(&original);
    }
    return 0;
}
