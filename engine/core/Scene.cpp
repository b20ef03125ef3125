#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Scene::AddRoot(SceneObject& o) {
    o.rootSlot_ = int(roots_.size());
    roots_.push_back(&o);
}

void Scene::RemoveRoot(SceneObject& o) {
    const int slot = o.rootSlot_;
    if (slot < 0 || size_t(slot) >= roots_.size() || roots_[size_t(slot)] != &o) return;
    roots_[size_t(slot)] = nullptr;
    o.rootSlot_ = -1;
    ++holes_;
    // Many holes at the end (a scene emptied from its last roots) go at once.
    while (!roots_.empty() && !roots_.back()) {
        roots_.pop_back();
        --holes_;
    }
}

void Scene::Compact() const {
    size_t kept = 0;
    for (SceneObject* r : roots_)
        if (r) {
            r->rootSlot_ = int(kept);
            roots_[kept++] = r;
        }
    roots_.resize(kept);
    holes_ = 0;
}

}  // namespace engine
