#pragma once
// Templates: object trees kept outside every scene, loaded on first use from
// content/Templates/<name>.json, copied with World::Instantiate. Their hooks never run. Every
// world carries one, an engine system made before the others: TemplateLibrary::Of(world).

#include <map>
#include <set>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class World;
class SceneObject;
struct LoadContext;

class TemplateLibrary final : public EngineSystem {
public:
    explicit TemplateLibrary(World& world) : world_(world) {}
    const char* SystemName() const override { return "templates"; }
    // The world's library.
    static TemplateLibrary& Of(World& world);


    // The template of that name, loaded on first use; nullptr (logged) when missing or broken.
    SceneObject* Find(const std::string& name);
    // A new, empty template made in code (tests, generated content).
    SceneObject& Create(const std::string& name);
    // A template copy of another template (nested templates in content files).
    SceneObject& CopyAsTemplate(const SceneObject& original);
    bool Has(const std::string& name) const { return templates_.count(name) > 0; }

private:
    World& world_;
    std::map<std::string, Ref<SceneObject>> templates_;
    std::set<std::string> loading_;
    std::set<std::string> failed_;
};

}  // namespace engine
