#pragma once
// Lets a system learn which objects moved instead of looking at every one each step: a watched
// transform tells its watcher once when its world pose changes (its own move, an ancestor's, or a
// new parent), and again only after the watcher has taken that move; and when its object's layer
// changes. The physics layer watches the objects of its bodies and colliders.

namespace engine {

class Transform;

class TransformWatcher {
public:
    virtual void TransformMoved(Transform& t) = 0;
    virtual void LayerChanged(Transform& t) = 0;

protected:
    ~TransformWatcher() = default;
};

}  // namespace engine
