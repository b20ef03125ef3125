#pragma once
// Content-file form of references: "#id" names an object declared with that id in the same
// file, "Root/Child/Leaf" a path from one of the file's roots; a component reference takes the
// first component of its type on that object. null is none. Copies of templates remap
// references that point inside the template to the copy's own objects.

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) { out.Reset(); return true; }
        if (!j.is_string()) { ctx.Error("expected a reference string, found " + JsonKindName(j)); return false; }
        std::string reference = j.get<std::string>();
        std::string where = ctx.Where();
        ctx.pending.push_back([&out, reference, where](LoadContext& c) {
            SceneObject* o = c.FindObject(reference);
            if (!o) { c.Error(where + ": no object \"" + reference + "\""); return; }
            if constexpr (std::is_same_v<T, SceneObject>) {
                out.Reset(o);
            } else {
                T* comp = o->GetComponent<T>();
                if (!comp) { c.Error(where + ": object \"" + reference + "\" has no such component"); return; }
                out.Reset(comp);
            }
        });
        return true;
    }
    static Json Write(const Ref<T>& r) {
        T* p = r.Get();
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) return p->Name();
        else return static_cast<const Component*>(p)->Name();
    }
    static void Remap(Ref<T>& r, const RemapTable& table) {
        if (!r.Id()) return;
        if (Object* to = table.Find(r.Id())) r.Reset(dynamic_cast<T*>(to));
    }
};

// A reference to a template by its name under content/Templates ("Cars/Sedan").
struct TemplateRef {
    Ref<SceneObject> object;
    SceneObject* Get() const { return object.Get(); }
    explicit operator bool() const { return object.Get() != nullptr; }
};

SceneObject* ResolveTemplateByName(const std::string& name, LoadContext& ctx);

template <>
struct FieldCodec<TemplateRef> : NoRemap {
    static bool Read(const Json& j, TemplateRef& out, LoadContext& ctx) {
        if (j.is_null()) { out.object.Reset(); return true; }
        if (!j.is_string()) { ctx.Error("expected a template name, found " + JsonKindName(j)); return false; }
        SceneObject* t = ResolveTemplateByName(j.get<std::string>(), ctx);
        out.object.Reset(t);
        return t != nullptr;
    }
    static Json Write(const TemplateRef& r) { return r.Get() ? Json(r.Get()->Name()) : Json(nullptr); }
};

}  // namespace engine
