/*
 * Reads JSON content files and turns their object entries into live object trees, for scenes and
 * templates alike. BuildObjects brackets the work with BeginBuild and EndBuild and hands each root
 * entry to a Builder, which recurses through the children. Problems go to the shared LoadContext
 * and mostly cost just the setting or entry at fault, so one mistake doesn't stop the load. The
 * context also collects ids, roots and pending callbacks; the callbacks run once all the trees
 * stand.
 */
#include "engine/content/ContentLoader.h"

#include <optional>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

std::optional<Json> ReadContentJson(const std::string& path) {
    auto text = Files::ReadText(path);
    if (!text) {
        Log::Error("content: can't read " + path);
        return std::nullopt;
    }
    std::string error;
    std::optional<Json> doc = ParseJsonText<Json>(*text, error);
    if (!doc) Log::Error("content: " + path + ": malformed JSON: " + error);
    return doc;
}

namespace {

// Working state of one BuildObjects call. It holds references to the world and context, so it must
// not outlive that call. The template loader passes a null scene together with asTemplates set.
struct Builder {
    World& world;
    Scene* scene;
    bool asTemplates;
    LoadContext& ctx;

    // Makes the object first, from a template or empty, then attaches it to its parent, applies
    // settings, adds components and recurses into children. Returns null only for an entry that
    // isn't a JSON object; other mistakes are reported and still leave an object behind.
    SceneObject* Build(const Json& j, Transform* parent) {
        if (!j.is_object()) {
            ctx.Error("an object entry must be a JSON object");
            return nullptr;
        }
        std::string name = "Object";
        const auto nameField = j.find("name");
        const bool named = nameField != j.end() && nameField->is_string();
        if (named) name = nameField->get<std::string>();
        // Opened before the name's kind is checked, so that error too is reported under this
        // entry; a missing or wrong name shows as "Object".
        LoadContext::Scope scope(ctx, name);
        if (nameField != j.end() && !named) ctx.Error("\"name\" must be a string, found " + JsonKindName(*nameField));
        SceneObject* o = nullptr;
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) {
                ctx.Error("\"template\" must be a template name");
            } else if (SceneObject* tpl = ResolveTemplateByName(t->get<std::string>(), ctx)) {
                // While a template file is being loaded, a nested template must stay a template,
                // so it is copied as one; otherwise the copy is a normal instance under the
                // parent.
                o = asTemplates ? &TemplateLibrary::Of(world).CopyAsTemplate(*tpl)
                                : &world.Instantiate(*tpl, parent);
                // A child copy was instantiated under its parent, so only a root copy has to be
                // moved into the scene being built.
                if (!asTemplates && !parent && scene) world.MoveToScene(*o, *scene);
                // The entry's own name wins; without a valid one the copy takes the template's
                // name.
                o->SetName(named ? name : tpl->Name());
            }
        }
        // Also reached when the template couldn't be resolved: the entry then becomes a plain
        // object and still gets its settings, components and children.
        if (!o) o = &world.NewObject(name, scene, asTemplates);
        // Covers new objects and template copies, which were made without a parent. An instance
        // already created under this parent is left alone.
        if (parent && o->GetTransform().Parent() != parent) o->GetTransform().SetParent(parent, false);
        // Must run before the entry's own components and children are added: "overrides" is then
        // matched against what the template copy brought along, not against this entry's
        // additions.
        ReadObjectSettings(j, *o);
        if (auto c = j.find("components"); c != j.end()) ReadComponents(*c, *o);
        if (auto ch = j.find("children"); ch != j.end()) {
            if (!ch->is_array()) ctx.Error("\"children\" must be an array");
            else
                for (const auto& child : *ch) Build(child, &o->GetTransform());
        }
        return o;
    }

    // Applies the settings that are present and leaves the others as the new object or template
    // copy has them. A value that can't be read is skipped in the same way, since the setters run
    // only after a successful read.
    void ReadObjectSettings(const Json& j, SceneObject& o) {
        static const char* known[] = {"name", "id", "active", "tag", "layer", "position", "rotation",
                                      "scale", "components", "children", "template", "overrides"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) ctx.Error("unknown object setting \"" + it.key() + "\"");
        }
        if (auto id = j.find("id"); id != j.end()) {
            // A repeated id goes to the object read last. References are resolved after the whole
            // build, so they all see that final owner.
            if (id->is_string()) ctx.ids[id->get<std::string>()] = &o;
            else ctx.Error("\"id\" must be a string");
        }
        if (auto a = j.find("active"); a != j.end()) {
            bool active = true;
            LoadContext::Scope s(ctx, "active");
            if (ReadField(*a, active, ctx)) o.SetActive(active);
        }
        if (auto t = j.find("tag"); t != j.end()) {
            std::string tag;
            LoadContext::Scope s(ctx, "tag");
            if (ReadField(*t, tag, ctx)) o.SetTag(tag);
        }
        if (auto l = j.find("layer"); l != j.end()) {
            if (l->is_string()) {
                int layer = Layers::NameToLayer(l->get<std::string>());
                if (layer < 0) ctx.Error("unknown layer \"" + l->get<std::string>() + "\"");
                else o.SetLayer(layer);
            } else if (l->is_number_integer() && l->get<int>() >= 0 && l->get<int>() < 32) {
                o.SetLayer(l->get<int>());
            } else {
                ctx.Error("\"layer\" must be a layer name or a number from 0 to 31");
            }
        }
        Transform& t = o.GetTransform();
        glm::vec3 v{};
        if (auto p = j.find("position"); p != j.end()) {
            LoadContext::Scope s(ctx, "position");
            v = t.LocalPosition();
            if (ReadField(*p, v, ctx)) t.SetLocalPosition(v);
        }
        if (auto r = j.find("rotation"); r != j.end()) {
            LoadContext::Scope s(ctx, "rotation");
            glm::quat q = t.LocalRotation();
            if (ReadField(*r, q, ctx)) t.SetLocalRotation(q);
        }
        if (auto sc = j.find("scale"); sc != j.end()) {
            LoadContext::Scope s(ctx, "scale");
            v = t.LocalScale();
            if (ReadField(*sc, v, ctx)) t.SetLocalScale(v);
        }
        if (auto ov = j.find("overrides"); ov != j.end()) {
            // Field values for components that came from the template, by type name; a key
            // "Child/Path:Type" names a component on one of the template's descendants.
            if (!ov->is_object()) {
                ctx.Error("\"overrides\" must map component type names to fields");
                return;
            }
            for (auto it = ov->begin(); it != ov->end(); ++it) {
                LoadContext::Scope s(ctx, it.key());
                const std::string& key = it.key();
                // Splits at the last colon: "Wheels/Left:Rotator" gives the child path
                // "Wheels/Left" and the type "Rotator". A key without a colon addresses the object
                // itself.
                const size_t colon = key.rfind(':');
                SceneObject* target = &o;
                if (colon != std::string::npos) {
                    Transform* child = o.GetTransform().FindChild(std::string_view(key).substr(0, colon));
                    if (!child) {
                        ctx.Error("no child of that path to override");
                        continue;
                    }
                    target = &child->Owner();
                }
                Component* c = target->GetComponentByTypeName(colon == std::string::npos ? key : key.substr(colon + 1));
                if (!c) {
                    ctx.Error("no component of that type to override");
                    continue;
                }
                c->Type().readFields(*c, *it, ctx);
            }
        }
    }

    // Adds the listed components in order. An entry without a usable type is reported and skipped,
    // while the ones after it are still read.
    void ReadComponents(const Json& list, SceneObject& o) {
        if (!list.is_array()) {
            ctx.Error("\"components\" must be an array");
            return;
        }
        for (const auto& cj : list) {
            // The order of the tests matters: indexing a const JSON object requires the key to
            // exist, so contains() has to come before cj["type"].
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                ctx.Error("a component entry needs a \"type\" name");
                continue;
            }
            std::string typeName = cj["type"].get<std::string>();
            LoadContext::Scope s(ctx, typeName);
            if (typeName == "Transform") {
                ctx.Error("every object has its transform; set it with \"position\", \"rotation\" and \"scale\"");
                continue;
            }
            const ComponentType* type = FindComponentType(typeName);
            // A registered type without a create function can't be added from content and is
            // reported just like an unknown name.
            if (!type || !type->create) {
                ctx.Error("unknown component type \"" + typeName + "\"");
                continue;
            }
            Component* c = o.AddComponent(*type);
            // An unknown setting is only reported; the component is already added and keeps its
            // place.
            for (auto it = cj.begin(); it != cj.end(); ++it)
                if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled")
                    ctx.Error("unknown component setting \"" + it.key() + "\"");
            if (auto e = cj.find("enabled"); e != cj.end()) {
                bool enabled = true;
                if (ReadField(*e, enabled, ctx)) c->SetEnabled(enabled);
            }
            if (auto f = cj.find("fields"); f != cj.end()) type->readFields(*c, *f, ctx);
        }
    }
};

}  // namespace

std::vector<SceneObject*> BuildObjects(World& world, const Json& objects, Scene* scene, bool asTemplates,
                                       LoadContext& ctx) {
    std::vector<SceneObject*> roots;
    if (!objects.is_array()) {
        ctx.Error("\"objects\" must be an array");
        return roots;
    }
    // Comes after the array check, so the early return above needs no EndBuild. From here on, both
    // the normal path and the exception path must close the build.
    world.BeginBuild();
    Builder b{world, scene, asTemplates, ctx};
    try {
        for (const auto& j : objects) {
            // Entries that yield no object are left out, so the result can be shorter than the
            // JSON array.
            if (SceneObject* o = b.Build(j, nullptr)) {
                roots.push_back(o);
                ctx.roots.push_back(o);
            }
        }
        // Callbacks wait until all the objects exist, so a reference may point to an object
        // further down the file. The list is moved out of the context first, so a callback that
        // adds to ctx.pending can't disturb this loop.
        auto pending = std::move(ctx.pending);
        ctx.pending.clear();
        for (auto& p : pending) p(ctx);
    } catch (...) {
        // Closes the build before passing the exception on, so the world isn't left in build state
        // when a caller catches it.
        world.EndBuild();
        throw;
    }
    world.EndBuild();
    return roots;
}

}  // namespace engine
