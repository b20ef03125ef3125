#pragma once
// Private to engine/physics: the Bullet world behind PhysicsWorld and the records that tie
// colliders, bodies and joints to Bullet objects. Nothing outside engine/physics includes it.

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class World;
class Component;
class Collider;
class Body;
class Joint;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(const Vec3& p, const Quat& r) { return btTransform(ToBt(r), ToBt(p)); }

class Simulation;
struct BodySlot;

// Defined beside the registrations of the physics system and components (see there).
void LinkRegistrations();
struct JointSlot;

// What a Bullet collision object stands for (its user index says which).
enum SlotKind : int { kColliderObject = 1, kBodyObject = 2 };

// Flags every collision object of the simulation carries: its contacts combine materials.
inline constexpr int kBaseFlags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;

// How deep a transform sits in its object tree (0 for a root): poses are written back
// parents first.
inline int DepthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
    return d;
}

// One registered collider.
struct ColliderSlot {
    Simulation* owner = nullptr;
    Collider* collider = nullptr;
    ObjectId id;
    uint32_t serial = 0;  // registration number: a re-registered collider gets a new one
    size_t index = 0;     // in Simulation::colliders_
    BodySlot* body = nullptr;
    int childIndex = -1;  // solid collider of a body: its child in the body's compound
    bool trigger = false;
    int layer = 0;
    // Shape with the object's scale baked in, and what it needs to live.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    bool hasShape = false;
    bool needsShape = false;  // scale changed: build the shape again
    Vec3 bakedScale{1.f};
    Vec3 centerOffset{0.f};  // the collider's centre, scaled, in its object's axes
    // Static collider or trigger: its own collision object.
    std::unique_ptr<btCollisionObject> object;
    // Pose of the shape relative to the body object's pose (position, rotation), and the
    // part of it from the collider's centre.
    Vec3 relPosition{0.f};
    Quat relRotation = Quaternion::Identity;
    // The local poses between the body's object and the collider's, composed: unless one of
    // them changes, this comes out bit for bit the same, where the pose worked out from the
    // two world poses wavers in its last digits as the body moves and turns.
    Vec3 chainPosition{0.f};
    Quat chainRotation = Quaternion::Identity;
    Vec3 chainScale{1.f};
    bool queued = false;  // among the moved colliders of the step being read
    // What the shape was built from: a primitive built from the same is kept.
    ColliderShape::Kind builtKind = ColliderShape::Kind::Box;
    Vec3 builtSize{0.f}, builtScale{0.f};
    float builtRadius = 0.f, builtHeight = 0.f;
    int builtDirection = -1;
};

// One registered body.
struct BodySlot {
    Simulation* owner = nullptr;
    Body* body = nullptr;
    ObjectId id;
    size_t index = 0;
    int depth = 0;  // in the object tree: poses are written back parents first
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderSlot*> colliders;  // solid and trigger colliders it carries
    std::vector<ColliderSlot*> children;   // solid ones, by compound child index
    std::vector<JointSlot*> joints;        // joints on or connected to it
    Vec3 com{0.f};                         // centre of mass in the object's axes
    Vec3 inertia{1.f};
    uint32_t layers = 0;  // layers of its solid colliders, as a mask
    bool queued = false;  // among the moved bodies of the step being read
    bool moved = false;   // its own object moved (not only a collider under it)
    Vec3 preVelocity{0.f};  // before the current step
    bool movePosition = false, moveRotation = false;
    Vec3 moveTargetPosition{0.f};
    Quat moveTargetRotation = Quaternion::Identity;
    bool inWorld = false;
    // Switched on with no collider yet: it is built and joins Bullet's world when its first
    // collider attaches, when its state is asked for, or before the next step or query.
    bool buildPending = false;
    // Bullet keeps the bodies it moves in a list of its own, filled as they join the world: a
    // body that joined kinematic is not in it, and must join again to move once dynamic.
    bool joinedDynamic = false;
    // Continuous collision of a compound (Bullet sweeps only plain convex shapes): its solid
    // colliders are swept from the pose before the step to the pose after it.
    bool sweepsChildren = false;
    btTransform sweepFrom;
};

// One registered joint; the constraint exists while both ends are registered.
struct JointSlot {
    Simulation* owner = nullptr;
    Joint* joint = nullptr;
    ObjectId id;
    size_t index = 0;
    BodySlot* a = nullptr;
    BodySlot* b = nullptr;  // none: the world
    std::unique_ptr<btTypedConstraint> constraint;
    bool active = false;  // built: constraint added, or spring acting
    bool spring = false;
    bool framesKnown = false;
    btTransform frameA, frameB;  // in the bodies' centre-of-mass frames (world for none)
    // The joint frame in the own object's space and in the connected object's space (world
    // without one): kept from the first build so that rebuilding keeps the rest pose.
    btTransform frameInObjectA, frameInObjectB;
    // What the constraint applied to its own body in the last step, for the break test; the
    // spring keeps its force here too.
    btJointFeedback feedback;
    bool breakable = false;
    float springForce = 0.f;
};

// A touching pair after a step: colliders ordered by instance id.
struct ContactRecord {
    int64_t keyA = 0, keyB = 0;
    bool trigger = false;
    bool awake = true;  // false while neither side moves (sleeping or static): no stay calls
    Collider* a = nullptr;
    Collider* b = nullptr;
    ObjectId idA, idB;
    Body* bodyA = nullptr;  // the colliders' bodies when the pair was seen
    Body* bodyB = nullptr;
    ObjectId bodyIdA, bodyIdB;
    uint32_t serialA = 0, serialB = 0;
    Vec3 impulseOnA{0.f};
    Vec3 relativeVelocity{0.f};  // b's velocity minus a's
    uint32_t firstPoint = 0, pointCount = 0;

    bool SamePair(const ContactRecord& o) const { return keyA == o.keyA && keyB == o.keyB && trigger == o.trigger; }
    bool operator<(const ContactRecord& o) const {
        if (keyA != o.keyA) return keyA < o.keyA;
        if (keyB != o.keyB) return keyB < o.keyB;
        return trigger < o.trigger;
    }
};

// A contact point as seen from collider a: normal from b towards a.
struct RawPoint {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float separation = 0.f;
};

enum class ContactPhase { Begin, Stay, End };

struct ContactEvent {
    ContactPhase phase;
    ContactRecord record;
};

class Simulation final : public TransformWatcher {
public:
    Simulation(World& world);
    ~Simulation();

    // The objects of registered bodies and colliders are watched: what moved and what changed
    // layer is read at the next step.
    void TransformMoved(Transform& t) override { moved_.push_back(t.Id()); }
    void LayerChanged(Transform& t) override { relayered_.push_back(t.Id()); }

    World& GetWorld() const { return world_; }
    btDiscreteDynamicsWorld& Dynamics() {
        BuildPending();
        return *dynamics_;
    }
    const btDiscreteDynamicsWorld& Dynamics() const {
        BuildPending();
        return *dynamics_;
    }
    // A body still waiting for a collider is built and joins the world now.
    void Built(BodySlot& s) {
        if (s.buildPending) RebuildBody(s);
    }
    // Bodies still waiting for a collider are built and join the world now, in the order they came.
    void BuildPending() const {
        if (!pendingBuilds_.empty()) const_cast<Simulation*>(this)->BuildPendingNow();
    }

    // --- registration (PhysicsWorld forwards the engine's notifications)
    void Enabled(Component& c);
    void Disabled(Component& c);
    // Gone for good: the slots kept for its return go too.
    void Destroyed(Component& c);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Body& b);
    void RemoveBody(Body& b);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    // Something about them changed after registration.
    void ColliderChanged(ColliderSlot& s);
    void BodyChanged(BodySlot& s);
    void JointChanged(JointSlot& s);

    // --- the step
    void Step(float dt);
    void SyncTransforms();

    // --- settings
    Vec3 gravity{0.f, -9.81f, 0.f};
    bool queriesHitTriggers = true;
    void SetGravity(const Vec3& g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return (layerMatrix_[size_t(a)] >> b) & 1u; }
    uint32_t LayerMask(int layer) const { return layerMatrix_[size_t(layer)]; }
    bool MasksCollide(uint32_t a, uint32_t b) const;

    // --- body operations used by Body
    Vec3 BodyPosition(const BodySlot& s) const;
    Quat BodyRotation(const BodySlot& s) const;
    Vec3 WorldCenterOfMass(const BodySlot& s) const;
    void ApplyForce(BodySlot& s, const Vec3& force, ForceMode mode);
    void ApplyForceAt(BodySlot& s, const Vec3& force, const Vec3& worldPoint, ForceMode mode);
    void ApplyTorque(BodySlot& s, const Vec3& torque, ForceMode mode);
    void SetLinearVelocity(BodySlot& s, const Vec3& v);
    void SetAngularVelocity(BodySlot& s, const Vec3& w);

    // --- joints used by HingeJoint
    void UpdateHinge(JointSlot& s);
    float HingeAngle(const JointSlot& s) const;
    float HingeVelocity(const JointSlot& s) const;

    // --- queries (PhysicsQueries.cpp)
    bool QueryTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }
    // Collider of a Bullet object (child index for a body's compound).
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    static ColliderSlot* ColliderSlotOf(const btCollisionObject* o, int childIndex);
    // Longest useful cast from `origin` along `dir`: to the far side of everything registered.
    float CastLimit(const Vec3& origin, const Vec3& dir, float maxDistance) const;

    int BodyCount() const { return int(bodies_.size()); }
    int ColliderCount() const { return int(colliders_.size()); }
    int ContactPairCount() const { return int(contacts_.size()); }
    int BodyWorldExits() const { return bodyWorldExits_; }
    float FixedStep() const { return fixedStep_; }

    // Builds the Bullet shape of a collider into its slot (PhysicsShapes.cpp); false (and a
    // log line) when the collider has no usable geometry.
    static bool BuildShape(ColliderSlot& s, bool forBody);

private:
    friend struct FilterCallback;
    // colliders
    void MakeStaticObject(ColliderSlot& s);
    void MakeTriggerObject(ColliderSlot& s);
    void DropObject(ColliderSlot& s);
    // Takes a collider off its body (rebuilding it) or out of the world; it keeps its slot.
    void Detach(ColliderSlot& s);
    void AttachTo(ColliderSlot& s, BodySlot* body);
    BodySlot* FindBodyFor(const Collider& c) const;
    void PlaceStatic(ColliderSlot& s);
    void UpdateRelativePose(ColliderSlot& s);
    // Composes the local poses from the collider up to its body again; true if they changed.
    static bool TakeChainPose(ColliderSlot& s);
    void PlaceAttachedTrigger(ColliderSlot& s);
    void RefreshLayers();
    void ReadMovedTransforms();
    void QueueMoved(Transform& t);
    void ReadMovedBody(BodySlot& s);
    void ReadMovedStatic(ColliderSlot& c);
    // bodies
    void RebuildBody(BodySlot& s);
    void ConfigureBody(BodySlot& s);
    void ComputeMassProperties(BodySlot& s, Vec3& com, Vec3& inertia) const;
    // One solid collider's share of a body's mass properties, kept from build to build.
    struct MassPart {
        float volume;
        Vec3 center;
        Quat rotation;
        btVector3 unitInertia;
    };
    mutable std::vector<MassPart> massParts_;
    // Kept lists a body's arrival and leaving fill (nothing they call comes back to them).
    std::vector<ColliderSlot*> colliderScratch_;
    std::vector<Transform*> transformScratch_;
    void AddToWorld(BodySlot& s);
    void BuildPendingNow();
    void RemoveFromWorld(BodySlot& s);
    void TeleportBody(BodySlot& s);
    void WriteBack();
    void SortWriteOrder();
    // joints
    void BuildJoint(JointSlot& s);
    void DropJoint(JointSlot& s);
    void RebuildJointsOf(BodySlot& b);
    void ApplySprings(float dt);
    void CheckBrokenJoints();
    // continuous collision of compounds (CompoundSweeps.cpp)
    void SetSweepsChildren(BodySlot& s, bool on);
    void RecordSweepStarts();
    void SweepCompounds();
    // contacts (PhysicsContacts.cpp)
    void GatherContacts();
    void DeliverContacts();
    void EndContactsOf(const Collider& c);
    void Deliver(const ContactEvent& e, bool toA = true, bool toB = true);
    void DeliverSide(const ContactEvent& e, bool sideA);
    bool StillRegistered(Collider* c, ObjectId id, uint32_t serial) const;

    World& world_;
    float fixedStep_ = 0.02f;
    std::array<uint32_t, 32> layerMatrix_;
    bool layersDirty_ = false;
    uint32_t nextSerial_ = 1;
    int bodyWorldExits_ = 0;  // bodies taken out of Bullet's world, to be rebuilt or switched off

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<std::unique_ptr<ColliderSlot>> colliders_;
    std::vector<std::unique_ptr<BodySlot>> bodies_;
    // Slots of colliders and bodies switched off, kept with their shapes and Bullet bodies for
    // when they come back on (pooled objects go off and on all the time), by index.
    std::vector<std::unique_ptr<ColliderSlot>> parkedColliders_;
    std::vector<std::unique_ptr<BodySlot>> parkedBodies_;
    std::unique_ptr<ColliderSlot> UnparkCollider(Collider& c);
    std::unique_ptr<BodySlot> UnparkBody(Body& b);
    std::vector<std::unique_ptr<JointSlot>> joints_;
    std::vector<BodySlot*> writeOrder_;
    std::vector<BodySlot*> pendingBuilds_;
    std::vector<ColliderSlot*> reattach_;
    // Watched transforms that moved or changed layer since the last read, and the slots they
    // touch while they are read.
    std::vector<ObjectId> moved_, relayered_, reading_;
    std::vector<BodySlot*> movedBodies_;
    std::vector<ColliderSlot*> movedColliders_;
    std::vector<BodySlot*> swept_;  // compounds with continuous collision
    bool writeOrderDirty_ = false;

    // contacts, reused from step to step
    std::vector<ContactRecord> contacts_, gathered_;
    std::vector<RawPoint> points_;
    std::vector<ContactEvent> events_;
    std::vector<ContactPoint> sidePoints_;
    std::vector<ContactRecord> ending_;
    int delivering_ = 0;
    const ContactRecord* beginInProgress_ = nullptr;  // a begin whose second side is still to come
};

}  // namespace engine::physics_detail
