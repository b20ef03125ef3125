/*
 * Owns a node's components in one ordered list and answers typed lookups on the node, down its
 * subtree or up its parents. The single-object lookups walk that list; the subtree ones run them
 * through VisitTree, and the parent ones follow Transform::Parent. Lookups return plain pointers
 * while the list keeps ownership, so a result is good only as long as its component lives. The
 * templates at the end also give Component its own lookups, which forward to the owner.
 */
#pragma once
// A scene object: a named node of the object tree with a transform, a layer, a tag and an
// ordered list of components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    // VisitTree tests this flag, not ActiveSelf, when it leaves inactive objects out.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }
    Scene* GetScene() const { return scene_; }
    World& GetWorld() const { return *world_; }
    bool IsTemplate() const { return isTemplate_; }

    // Components, in order; the transform is always the first.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    template <class T> T* AddComponent();
    Component* AddComponent(const ComponentType& type);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Appends to the caller's vector without clearing it, so one vector can gather from several
    // objects.
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInParent() const;
    Component* GetComponentByTypeName(std::string_view name) const;

    // Calls a declared method by name on every component that has it.
    int SendMessage(std::string_view method);

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend class Scene;
    // Private, so only members and the friends above can make one.
    SceneObject(World& world, std::string name);

    void AttachComponent(std::unique_ptr<Component> c, const ComponentType& type);
    void RemoveComponentNow(Component* c);
    // Calls f on this object and then on its descendants, parents before children and siblings in
    // order.
    template <class T, class F> void VisitTree(bool includeInactive, F&& f) const;

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ = false;
    int worldSlot_ = -1;
    int rootSlot_ = -1;  // in its scene's roots, while it is one
    // Points at the first entry of components_, which owns it; set in the constructor, so
    // GetTransform can dereference it without a check.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates --------------------------------------------------------------------------

template <class T>
T* SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    // The cast relies on the type's create function making a T; a type without one gives nullptr
    // here.
    return static_cast<T*>(AddComponent(TypeOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    // The first match in list order wins, so the order of adding decides between two components
    // that both fit T.
    for (const auto& c : components_)
        if (auto* p = ComponentAs<T>(c.get())) return p;
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* p = ComponentAs<T>(c.get())) out.push_back(p);
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
}

template <class T, class F>
void SceneObject::VisitTree(bool includeInactive, F&& f) const {
    // An inactive object ends the walk for its whole subtree, not just for itself.
    if (!includeInactive && !activeInHierarchy_) return;
    // A false from f skips the objects below this one only; the siblings are still visited. The
    // child list is being iterated meanwhile, so f must not add, remove or reorder children.
    if (!f(*this)) return;
    for (Transform* child : transform_->Children()) {
        // T plays no part in the walk, but it can't be deduced from the arguments and has to be
        // passed on by name.
        child->Owner().VisitTree<T>(includeInactive, f);
    }
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    VisitTree<T>(includeInactive, [&](const SceneObject& o) {
        o.GetComponents(out);
        return true;
    });
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitTree<T>(includeInactive, [&](const SceneObject& o) {
        // Returning false doesn't stop the siblings, so this test keeps a later one from replacing
        // the result. With a T on both children A and B, A sets found, and B is still visited but
        // returns here.
        if (found) return false;
        found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    // The search starts at this object itself and takes the nearest match; inactive parents are
    // searched too.
    for (Transform* t = transform_; t; t = t->Parent())
        if (auto* p = t->Owner().GetComponent<T>()) return p;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInParent() const {
    std::vector<T*> out;
    // Results run from this object outwards to the root, in component order within each object.
    for (Transform* t = transform_; t; t = t->Parent()) t->Owner().GetComponents(out);
    return out;
}

// Defined here because the bodies need the complete SceneObject. They go through owner_, which is
// set only after a component has been constructed, so a component's constructor can't call them.
template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool i) const { return owner_->GetComponentInChildren<T>(i); }
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return owner_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool i) const {
    return owner_->GetComponentsInChildren<T>(i);
}

}  // namespace engine

#include "engine/core/RefCodec.h"
