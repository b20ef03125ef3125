/*
 * Stores each transform's pose relative to its parent and works out the world pose only when it is
 * read. Setters write the local values and call Changed, which marks the subtree stale and tells
 * the watchers; a later read runs Refresh, which pulls fresh values from the parents first.
 * Setters that take world values convert them through the parent's pose before storing. Tree
 * changes go through Detach and Attach, and SetParent tells the world once the new pose is in
 * place.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::Changed() {
    if (stale_) {
        // Everything below is stale already, and every watched transform there is pending.
        MarkStale();
        return;
    }
    Invalidate();
}

void Transform::Invalidate() {
    MarkStale();
    for (Transform* c : children_)
        if (!c->stale_) c->Invalidate();
}

void Transform::MarkStale() {
    stale_ = true;
    // By index: a watcher told of the move may watch or unwatch.
    for (size_t i = 0; i < watchers_.size(); ++i) {
        // A watcher hears of the first move only, until it calls TakeMove: three SetLocalPosition
        // calls in a row give one TransformMoved. The flag is set before the call, so a move made
        // inside the callback doesn't tell the same watcher again.
        if (watchers_[i].movePending) continue;
        watchers_[i].movePending = true;
        watchers_[i].watcher->TransformMoved(*this);
    }
}

void Transform::Refresh() const {
    // Translation, rotation and scale put together column by column: the same matrix as
    // their product, without the product's multiplications by zero and one.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    // Each rotation column is scaled by its own axis, and the position fills the fourth column.
    const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.f), glm::vec4(r[1] * localScale_.y, 0.f),
                          glm::vec4(r[2] * localScale_.z, 0.f), glm::vec4(localPosition_, 1.f));
    if (parent_) {
        // WorldMatrix must come first: it refreshes the parent, and the next two lines read the
        // parent's rotation and scale fields directly.
        world_ = parent_->WorldMatrix() * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Multiplied axis by axis, without regard to rotation: a parent scale of 2 and a local
        // scale of 3 give 6. The matrix may hold a skew that these three numbers can't express.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = false;
    inverseKnown_ = false;
}

const Transform::WatchEntry* Transform::Find(const TransformWatcher& watcher) const {
    for (const WatchEntry& e : watchers_)
        if (e.watcher == &watcher) return &e;
    return nullptr;
}

void Transform::Watch(TransformWatcher& watcher) {
    for (WatchEntry& e : watchers_)
        if (e.watcher == &watcher) {
            ++e.count;  // a move pending for it stays pending
            return;
        }
    watchers_.push_back({&watcher, 1, false});
    if (stale_) Refresh();  // a stale watched transform must have every move pending
}

void Transform::Unwatch(TransformWatcher& watcher) {
    for (size_t i = 0; i < watchers_.size(); ++i) {
        if (watchers_[i].watcher != &watcher) continue;
        // Dropping the last interest also drops a move still pending for this watcher.
        if (--watchers_[i].count == 0) watchers_.erase(watchers_.begin() + std::ptrdiff_t(i));
        return;
    }
}

bool Transform::MovePending(const TransformWatcher& watcher) const {
    const WatchEntry* e = Find(watcher);
    return e && e->movePending;
}

void Transform::TakeMove(TransformWatcher& watcher) {
    for (WatchEntry& e : watchers_)
        if (e.watcher == &watcher) e.movePending = false;
    // Left stale with its flag cleared, this transform would be skipped by an ancestor's
    // Invalidate, and the watcher would miss that move.
    if (stale_) Refresh();
}

void Transform::SetLocalPosition(const glm::vec3& p) { localPosition_ = p; Changed(); }
void Transform::SetLocalRotation(const glm::quat& r) { localRotation_ = glm::normalize(r); Changed(); }
void Transform::SetLocalScale(const glm::vec3& s) { localScale_ = s; Changed(); }
glm::vec3 Transform::LocalEulerAngles() const { return EulerDegreesFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(QuatFromEulerDegrees(d)); }

const glm::mat4& Transform::WorldMatrix() const {
    if (stale_) Refresh();
    return world_;
}

glm::mat4 Transform::LocalToWorld() const { return WorldMatrix(); }

const glm::mat4& Transform::WorldToLocal() const {
    // Read before the flag is tested, because a refresh in here clears inverseKnown_.
    const glm::mat4& world = WorldMatrix();
    if (!inverseKnown_) {
        worldToLocal_ = glm::inverse(world);
        inverseKnown_ = true;
    }
    return worldToLocal_;
}

glm::vec3 Transform::Position() const { return glm::vec3(WorldMatrix()[3]); }

glm::quat Transform::Rotation() const {
    if (stale_) Refresh();
    return worldRotation_;
}

glm::vec3 Transform::LossyScale() const {
    if (stale_) Refresh();
    return worldScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    // Example: under an unrotated parent at x = 10 with scale 2, a world x of 14 is stored as (14
    // - 10) / 2 = 2.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Changed();
}

void Transform::SetRotation(const glm::quat& r) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
    Changed();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * r);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(r);
    }
    Changed();
}

glm::vec3 Transform::EulerAngles() const { return EulerDegreesFromQuat(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(QuatFromEulerDegrees(d)); }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::SetForward(const glm::vec3& forward) {
    glm::vec3 f = forward;
    // A direction shorter than about 1e-6 can't be normalized reliably and leaves the rotation
    // alone.
    if (glm::dot(f, f) < 1e-12f) return;
    f = glm::normalize(f);
    glm::vec3 up(0, 1, 0);
    // Close to vertical, the cross product with +Y vanishes, so a Z axis stands in. Its sign keeps
    // right on +X: for f = (0, 1, 0), up becomes (0, 0, -1) and their cross product is (1, 0, 0).
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = glm::vec3(0, 0, f.y > 0 ? -1.f : 1.f);
    glm::vec3 right = glm::normalize(glm::cross(up, f));
    glm::vec3 realUp = glm::cross(f, right);
    // The columns are the images of X, Y and Z, matching what Right, Up and Forward return.
    SetRotation(glm::quat_cast(glm::mat3(right, realUp, f)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(WorldMatrix() * glm::vec4(p, 1.f)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }
// With w = 0 the matrix's translation drops out; the point versions use w = 1 to include it.
glm::vec3 Transform::TransformVector(const glm::vec3& v) const { return glm::vec3(WorldMatrix() * glm::vec4(v, 0.f)); }
glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
    return glm::vec3(WorldToLocal() * glm::vec4(v, 0.f));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // TransformDirection only rotates, so a local step covers its full length in world units
    // whatever the scale.
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat q = QuatFromEulerDegrees(eulerDegrees);
    // Multiplying on the left turns about the world's axes, on the right about the transform's
    // own.
    if (worldSpace) SetRotation(q * Rotation());
    else SetLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::dot(axis, axis) < 1e-12f) return;
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Swings the offset from the point, then turns the object by the same angle. About the origin
    // and +Y, 90 degrees takes (1, 0, 0) to (0, 0, -1).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 f = target - Position();
    if (glm::dot(f, f) < 1e-12f) return;
    f = glm::normalize(f);
    glm::vec3 u = up;
    // With the default up and a target straight above, the cross product is zero and has no
    // direction to normalize, so +Z replaces up.
    if (glm::length(glm::cross(u, f)) < 1e-6f) u = glm::vec3(0, 0, 1);
    glm::vec3 right = glm::normalize(glm::cross(u, f));
    glm::vec3 realUp = glm::cross(f, right);
    SetRotation(glm::quat_cast(glm::mat3(right, realUp, f)));
}

void Transform::LookAt(const Transform& target, const glm::vec3& up) { LookAt(target.Position(), up); }

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Child(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)];
}

// Each name is looked for among direct children only, and the first match is final: with two
// children called "a", "a/b" never tries the second. An empty path returns this transform, and a
// trailing slash is ignored.
Transform* Transform::FindChild(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->Owner().Name() == name) { next = c; break; }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::SiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    // A scene lists its roots as objects, so their transforms are copied into a list to search.
    // With neither parent nor scene the index is 0.
    std::vector<Transform*> roots;
    if (parent_) {
        list = &parent_->children_;
    } else if (Scene* s = Owner().GetScene()) {
        for (SceneObject* r : s->Roots()) roots.push_back(&r->GetTransform());
        list = &roots;
    }
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : int(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The index counts the list without this transform: moving a to 2 in [a, b, c] gives [b, c,
    // a]. The clamp also takes SetAsLastSibling's count, one too high after the erase.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// An index of -1 or past the end appends. Nothing is marked stale here; that is left to the
// caller.
void Transform::Attach(Transform* parent, int index) {
    parent_ = parent;
    if (!parent) return;
    auto& list = parent->children_;
    if (index < 0 || index > int(list.size())) list.push_back(this);
    else list.insert(list.begin() + index, this);
}

void Transform::Detach() {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    parent_ = nullptr;
    if (!stale_) Invalidate();
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // IsChildOf is true for the transform itself, so it can't become its own parent either.
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read before Detach, while the old parent still counts.
    glm::vec3 pos = Position();
    glm::quat rot = Rotation();
    glm::vec3 scale = LossyScale();
    Transform* old = parent_;
    Detach();
    Attach(parent, -1);
    // Detach returns early for a root, so a root that gains a parent is marked stale here.
    if (!stale_) Invalidate();
    if (keepWorldPose) {
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.f);
        // Divides the new parent's scale out: 6 under a parent of 2 becomes 3. An axis where the
        // parent's scale is 0 keeps the world value instead of dividing by zero.
        localScale_ = glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                ps.z != 0 ? scale.z / ps.z : scale.z);
        localPosition_ = parent ? parent->InverseTransformPoint(pos) : pos;
        localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rot : rot);
    }
    Changed();
    // Told last, so the world finds the new parent and local pose in place, along with the old
    // parent.
    Owner().GetWorld().ObjectReparented(Owner(), old);
}

}  // namespace engine
