#pragma once
// Position, rotation and scale of a scene object, and its place in the object tree.

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/TransformWatcher.h"

namespace engine {

class Transform final : public Component {
public:
    // Local pose, relative to the parent.
    glm::vec3 LocalPosition() const { return localPosition_; }
    glm::quat LocalRotation() const { return localRotation_; }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void SetForward(const glm::vec3& forward);

    glm::mat4 LocalToWorld() const;
    const glm::mat4& WorldMatrix() const;
    const glm::mat4& WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;  // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 TransformVector(const glm::vec3& v) const;  // rotation and scale
    glm::vec3 InverseTransformVector(const glm::vec3& v) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
    void LookAt(const Transform& target, const glm::vec3& up = {0, 1, 0});

    // Tree.
    Transform* Parent() const { return parent_; }
    Transform* Root();
    // Keeping the world pose by default, as the editor does.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int ChildCount() const { return int(children_.size()); }
    Transform* Child(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    Transform* FindChild(std::string_view nameOrPath) const;  // "a/b/c" walks by name
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;  // true for itself too
    void DetachChildren();

    // Watching (see TransformWatcher.h): several watchers may watch one transform, each calling
    // Watch once per interest it has there (a body and a collider on one object: twice) and
    // watching until as many Unwatch calls. Each watcher's move is pending from the moment it is
    // told until it calls TakeMove; the others' stay pending.
    void Watch(TransformWatcher& watcher);
    void Unwatch(TransformWatcher& watcher);
    bool Watched(const TransformWatcher& watcher) const { return Find(watcher) != nullptr; }
    bool MovePending(const TransformWatcher& watcher) const;
    void TakeMove(TransformWatcher& watcher);

    template <class V>
    static void DescribeFields(V&) {}

private:
    friend class SceneObject;
    friend class World;
    // The local pose changed: this world pose and those below are computed again when next read.
    void Changed();
    // Marks this transform and its subtree stale. A stale transform's subtree is all stale, and
    // a stale watched transform has every watcher's move pending, so the walk stops at the
    // first stale one.
    void Invalidate();
    void MarkStale();
    void Refresh() const;
    void Attach(Transform* parent, int index);
    void Detach();

    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // World pose, kept until this transform or one above it changes.
    mutable glm::mat4 world_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 worldScale_{1.f};
    // Its inverse, worked out on the first read after the world pose changed.
    mutable glm::mat4 worldToLocal_{1.f};
    mutable bool stale_ = true;
    mutable bool inverseKnown_ = false;
    struct WatchEntry {
        TransformWatcher* watcher;
        uint32_t count;  // Watch calls not yet undone
        bool movePending;
    };
    const WatchEntry* Find(const TransformWatcher& watcher) const;
    std::vector<WatchEntry> watchers_;
};

}  // namespace engine
