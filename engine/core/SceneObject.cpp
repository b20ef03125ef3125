/*
 * Keeps a scene object's components together: the constructor puts the transform in first,
 * AttachComponent fills in each later one and then tells the world, and the destructor takes them
 * down from the back. Layer changes go to the transform's watchers, messages to the components by
 * method name.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/World.h"

namespace engine {

// The transform is set up by hand instead of through AttachComponent, so no ComponentAdded call
// reaches the world for it.
SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto t = std::unique_ptr<Component>(new Transform());
    transform_ = static_cast<Transform*>(t.get());
    t->owner_ = this;
    t->type_ = &TypeOf<Transform>();
    t->created_ = true;
    components_.push_back(std::move(t));
}

// Popping from the back destroys the transform last, so it outlives the other components.
SceneObject::~SceneObject() {
    while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetLayer(int layer) {
    // Layers run from 0 to 31; -1 or 32 leaves the old one and tells no watcher.
    if (layer < 0 || layer > 31 || layer == layer_) return;
    layer_ = layer;
    // By index: a watcher told may watch or unwatch.
    const auto& watchers = transform_->watchers_;
    for (size_t i = 0; i < watchers.size(); ++i) watchers[i].watcher->LayerChanged(*transform_);
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_->Children()) c->Owner().SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) { world_->SetObjectActive(*this, active); }

Component* SceneObject::AddComponent(const ComponentType& type) {
    if (!type.create) return nullptr;
    auto c = type.create();
    Component* raw = c.get();
    AttachComponent(std::move(c), type);
    return raw;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c, const ComponentType& type) {
    c->owner_ = this;
    c->type_ = &type;
    c->hookMask_ = type.hookMask;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->ComponentAdded(ref);
}

void SceneObject::RemoveComponentNow(Component* c) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() == c) {
            components_.erase(it);
            return;
        }
    }
}

Component* SceneObject::GetComponentByTypeName(std::string_view name) const {
    for (const auto& c : components_)
        if (c->Type().name == name && !c->IsDestroyPending()) return c.get();
    return nullptr;
}

int SceneObject::SendMessage(std::string_view method) {
    int calls = 0;
    // The id and the world are taken first, because a handler may destroy this object and its
    // members with it.
    const ObjectId self = Id();
    World& world = *world_;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroyPending()) continue;
        bool called = false;
        world.Guard("message", c, [&] { called = c->CallMethod(method); });
        calls += called ? 1 : 0;
        if (!Object::Resolve(self)) break;  // a handler destroyed this object
    }
    return calls;
}

}  // namespace engine
