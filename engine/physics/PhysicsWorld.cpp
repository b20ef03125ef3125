/*
 * Public face of the physics system: it owns one Simulation and passes settings, counts, steps and
 * component events on to it. No setting is stored here; the solver settings are read from and
 * written to Bullet's own solver info, so a getter shows the value in force.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/impl/Simulation.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& world) : sim_(std::make_unique<physics_detail::Simulation>(world)) {}

// Defined here because the header only declares Simulation, and unique_ptr needs the full type to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Can be called repeatedly: a second call returns the system already there, with its settings,
// instead of adding another.
PhysicsWorld& PhysicsWorld::Install(World& world) {
    if (PhysicsWorld* existing = world.GetSystem<PhysicsWorld>()) return *existing;
    return world.AddSystem<PhysicsWorld>(world);
}

PhysicsWorld* PhysicsWorld::Of(World& world) { return world.GetSystem<PhysicsWorld>(); }

Vec3 PhysicsWorld::Gravity() const { return sim_->gravity; }
void PhysicsWorld::SetGravity(const Vec3& gravity) { sim_->SetGravity(gravity); }
bool PhysicsWorld::QueriesHitTriggers() const { return sim_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { sim_->queriesHitTriggers = hit; }
float PhysicsWorld::BounceThreshold() const { return sim_->Dynamics().getSolverInfo().m_restitutionVelocityThreshold; }
void PhysicsWorld::SetBounceThreshold(float speed) {
    // A negative speed becomes 0.
    sim_->Dynamics().getSolverInfo().m_restitutionVelocityThreshold = speed < 0.f ? 0.f : speed;
}
int PhysicsWorld::SolverIterations() const { return sim_->Dynamics().getSolverInfo().m_numIterations; }
void PhysicsWorld::SetSolverIterations(int iterations) {
    // At least one iteration is kept, so 0 or -5 becomes 1.
    sim_->Dynamics().getSolverInfo().m_numIterations = iterations < 1 ? 1 : iterations;
}
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    sim_->IgnoreLayerCollision(layerA, layerB, ignore);
}
bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // The matrix has 32 layers, so an index outside 0 to 31 is answered here and never reaches the
    // simulation. False reads as "not ignored", while LayerCollisionMask answers a bad layer with
    // 0, "collides with nothing".
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !sim_->LayersCollide(layerA, layerB);
}
uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    return layer < 0 || layer > 31 ? 0u : sim_->LayerMask(layer);
}
void PhysicsWorld::SyncTransforms() { sim_->SyncTransforms(); }

int PhysicsWorld::BodyCount() const { return sim_->BodyCount(); }
int PhysicsWorld::ColliderCount() const { return sim_->ColliderCount(); }
int PhysicsWorld::ContactPairCount() const { return sim_->ContactPairCount(); }
int PhysicsWorld::BodyWorldExits() const { return sim_->BodyWorldExits(); }

void PhysicsWorld::PhysicsStep(float dt) { sim_->Step(dt); }

void PhysicsWorld::ComponentEnabledChanged(Component& c, bool enabled) {
    if (enabled) sim_->Enabled(c);
    else sim_->Disabled(c);
}

void PhysicsWorld::ComponentDestroyed(Component& c) { sim_->Destroyed(c); }

// True for colliders, bodies and joints only. Another kind of component that the simulation should
// follow has to be added to this test.
bool PhysicsWorld::Hears(const Component& c) const {
    return ComponentAs<Collider>(&c) || ComponentAs<Body>(&c) || ComponentAs<Joint>(&c);
}

}  // namespace engine
