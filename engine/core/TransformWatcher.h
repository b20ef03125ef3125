#pragma once
// Lets a system learn which objects moved instead of looking at every one each step: a watched
// transform tells each of its watchers once when its world pose changes (its own move, an
// ancestor's, or a new parent), and that watcher again only after it has taken that move; and all
// of them when its object's layer changes. The physics layer watches the objects of its bodies
// and colliders, navigation those of its carving obstacles.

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
