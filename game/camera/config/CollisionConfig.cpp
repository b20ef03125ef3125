/*
 * Builds the parameter sets that the camera collision code reads by key name, then loads them
 * through Config, where the JSON text may still change them.
 */
#include "game/camera/config/CollisionConfig.h"

#include "engine/core/ComponentType.h"
#include "game/camera/config/ConfigBuild.h"

namespace game {

OrderedMap<Config::ParamSet> CollisionConfig::BuiltIn() {
    using namespace ConfigBuild;
    Set d;
    Range(d, "MinDistance", 0.5f, 0.0f, 10.0f);
    Range(d, "ReturnSpeed", 0.4f, 0.0f, 1.0f);
    Range(d, "ClipSpeed", 0.05f, 0.0f, 1.0f);
    // The collision code falls back to these same two tag names when the keys are missing, so a
    // change here belongs there too.
    String(d, "IgnoreCollisionTag", "Player");
    String(d, "TransparentCollisionTag", "CameraTransparent");
    Range(d, "TargetSphereRadius", 0.5f, 0.0f, 1.0f);
    Range(d, "RaycastTolerance", 0.5f, 0.0f, 1.0f);
    Range(d, "TargetClipSpeed", 0.1f, 0.0f, 1.0f);
    Range(d, "ReturnTargetSpeed", 0.1f, 0.0f, 1.0f);
    Range(d, "SphereCastRadius", 0.1f, 0.0f, 1.0f);
    Range(d, "SphereCastTolerance", 0.5f, 0.0f, 1.0f);
    Selection(d, "CollisionAlgorithm", 0, {"Simple", "Spherical", "Volumetric"});
    Vector2(d, "ConeRadius", {0.5f, 1.0f});
    // The upper limit equals VolumetricCollision::maxRays. SetFloat does not enforce limits, so
    // the reader clamps the value again.
    Range(d, "ConeSegments", 3.0f, 3.0f, 10.0f);
    Range(d, "HeadOffset", 1.6f, 0.0f, 10.0f);
    Range(d, "NearClipPlane", 0.01f, 0.0f, 1.0f);

    Sets sets;
    sets.Put("Default", Variant(d));
    // Starts out equal to "Default" under a name of its own.
    sets.Put("Transformer", Variant(d));
    return sets;
}

void CollisionConfig::LoadDefault() { LoadSets(BuiltIn()); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CollisionConfig, "CollisionConfig");
