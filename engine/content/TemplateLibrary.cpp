/*
 * Loads template trees by name, keeps them in a cache and copies them for templates nested in
 * others. Find answers from the cache or builds the file through BuildObjects, whose entries can
 * call back into Find through ResolveTemplateByName. The sets of loading and failed names stop
 * endless recursion and repeated attempts at a broken file.
 */
#include "engine/content/TemplateLibrary.h"

#include <stdexcept>

#include "engine/content/ContentLoader.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(TemplateLibrary, -20);

TemplateLibrary& TemplateLibrary::Of(World& world) {
    // Registered in this file, so every world that can ask for it carries one (from the
    // making of the systems before it until the world is gone).
    TemplateLibrary* library = world.GetSystem<TemplateLibrary>();
    if (!library) throw std::logic_error("the world is not yet or no longer carrying its systems");
    return *library;
}

// Looks in the current world's library; having no current world is reported in the same way as a
// missing template.
SceneObject* ResolveTemplateByName(const std::string& name, LoadContext& ctx) {
    World* w = World::CurrentOrNull();
    SceneObject* t = w ? TemplateLibrary::Of(*w).Find(name) : nullptr;
    if (!t) ctx.Error("no template \"" + name + "\"");
    return t;
}

SceneObject& TemplateLibrary::Create(const std::string& name) {
    SceneObject& o = world_.NewObject(name, nullptr, true);
    // Replaces an earlier entry of that name. Find checks this map before the failed names, so a
    // template made in code is found even after its file failed to load.
    templates_[name] = Ref<SceneObject>(&o);
    return o;
}

SceneObject& TemplateLibrary::CopyAsTemplate(const SceneObject& original) {
    // The copy is made inside a build, so it becomes a template before it could wake as a normal
    // object. When called from the content builder, this bracket nests inside the one already
    // open.
    world_.BeginBuild();
    SceneObject* copy = nullptr;
    try {
        copy = &world_.Instantiate(original);
    } catch (...) {
        world_.EndBuild();
        throw;
    }
    world_.EndBuild();
    world_.ConvertToTemplate(*copy);
    copy->SetName(original.Name());
    return *copy;
}

SceneObject* TemplateLibrary::Find(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) {
        if (SceneObject* o = it->second.Get()) return o;
        // The cached object has been destroyed, so the stale entry is dropped and the file is read
        // again.
        templates_.erase(it);
    }
    if (failed_.count(name)) return nullptr;
    if (!name.empty() && !IsContentName(name)) {
        Log::Error("Template name \"" + name + "\" is not a content path");
        failed_.insert(name);
        return nullptr;
    }
    // A name is in this set while its file is being built, so meeting it again means the template
    // includes itself, directly or through another. It isn't marked as failed, because the outer
    // load is still running and may succeed.
    if (loading_.count(name)) {
        Log::Error("Template \"" + name + "\" contains itself");
        return nullptr;
    }
    std::string path = Files::DataPath() + "/Templates/" + name + ".json";
    if (!Files::Exists(path)) {
        Log::Error("Template \"" + name + "\" not found (" + path + ")");
        failed_.insert(name);
        return nullptr;
    }
    auto doc = ReadContentJson(path);
    if (!doc) {
        failed_.insert(name);
        return nullptr;
    }
    loading_.insert(name);
    LoadContext ctx;
    ctx.file = path;
    Json objects = Json::array();
    // Accepts a scene-like file with "objects" or a file that is itself the one root object. Other
    // JSON leaves the array empty and fails the root count below.
    if (doc->is_object() && doc->contains("objects")) objects = (*doc)["objects"];
    else if (doc->is_object()) objects.push_back(*doc);
    std::vector<SceneObject*> roots;
    try {
        roots = BuildObjects(world_, objects, nullptr, true, ctx);
    } catch (const std::exception& e) {
        Log::Error("Template \"" + name + "\": " + e.what());
    }
    // Placed after the catch, so the name is released even when the build threw.
    loading_.erase(name);
    if (roots.size() != 1) {
        Log::Error("Template \"" + name + "\" must hold exactly one root object");
        // Roots of a rejected file are destroyed here, as nothing would refer to them later.
        for (SceneObject* r : roots) world_.DestroyImmediate(r);
        failed_.insert(name);
        return nullptr;
    }
    // The template's name is its file name (the last path segment).
    size_t slash = name.rfind('/');
    // "Cars/Sedan" names the object "Sedan", while the cache key stays the full path.
    roots[0]->SetName(slash == std::string::npos ? name : name.substr(slash + 1));
    templates_[name] = Ref<SceneObject>(roots[0]);
    return roots[0];
}

}  // namespace engine
