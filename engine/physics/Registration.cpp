// The physics system and the content names of the physics components. Every physics
// component's code reaches the simulation, whose constructor calls LinkRegistrations, so a
// program that uses any of them links these registrations too.

#include "engine/core/ComponentType.h"
#include "engine/core/SystemRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/impl/Simulation.h"

// Every world makes its physics, after animation, so that bodies get the animators' root
// motion before the simulation.
ENGINE_REGISTER_SYSTEM(engine::PhysicsWorld, 25);
ENGINE_REGISTER_COMPONENT(engine::Body, "Body");
ENGINE_REGISTER_COMPONENT(engine::BoxCollider, "BoxCollider");
ENGINE_REGISTER_COMPONENT(engine::SphereCollider, "SphereCollider");
ENGINE_REGISTER_COMPONENT(engine::CapsuleCollider, "CapsuleCollider");
ENGINE_REGISTER_COMPONENT(engine::MeshCollider, "MeshCollider");
ENGINE_REGISTER_COMPONENT(engine::FixedJoint, "FixedJoint");
ENGINE_REGISTER_COMPONENT(engine::HingeJoint, "HingeJoint");
ENGINE_REGISTER_COMPONENT(engine::SpringJoint, "SpringJoint");
ENGINE_REGISTER_COMPONENT(engine::CharacterJoint, "CharacterJoint");
ENGINE_REGISTER_COMPONENT(engine::Cloth, "Cloth");
ENGINE_REGISTER_COMPONENT(engine::WheelCollider, "WheelCollider");

namespace engine::physics_detail {
void LinkRegistrations() {}
}  // namespace engine::physics_detail
