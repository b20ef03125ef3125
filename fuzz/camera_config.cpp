// A camera override file, which the player can write, read by every configuration class;
// then every configuration it made is switched to and blended, and the class's own text is
// written and read again.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/camera/config/Config.h"
#include "game/camera/config/IO.h"

namespace {

// The registered component types that are camera configurations.
std::vector<const engine::ComponentType*> ConfigTypes(engine::World& world) {
    std::vector<const engine::ComponentType*> out;
    for (const engine::ComponentType* type : engine::AllComponentTypes()) {
        if (!type->create) continue;
        auto probe = type->create();
        if (dynamic_cast<game::Config*>(probe.get())) out.push_back(type);
    }
    (void)world;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    static engine::World& world = sandbox.NewWorld();
    static const std::vector<const engine::ComponentType*> types = ConfigTypes(world);
    const std::string_view text = fuzz::AsText(data, size);
    for (const engine::ComponentType* type : types) {
        game::IO::WriteTextFile(game::Config::ResourceDir() + type->name + ".json", text);
        engine::SceneObject& object = world.CreateObject("Camera");
        auto* config = dynamic_cast<game::Config*>(object.AddComponent(*type));
        if (config) {
            std::vector<std::string> names;
            for (const auto& entry : config->Params) names.push_back(entry.first);
            for (const std::string& name : names) {
                config->SetCameraMode(name);
                world.Frame(0.1f);
            }
            const std::string written = config->SerializeToText();
            game::IO::WriteTextFile(config->DefaultConfigPath(), written);
            config->Deserialize(config->DefaultConfigPath());
        }
        world.DestroyImmediate(&object);
    }
    return 0;
}
