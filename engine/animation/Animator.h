#pragma once
// The animator: runs a controller's layered state machines on its object. It keeps the
// parameter values, moves through states on their transitions, calls the states' behaviours,
// raises the clips' events as their times pass, hands the clips' root motion to the object's
// root-motion hooks (or moves the object), poses the body's bones from the clips' curves (blended
// as the states and layers blend), and collects look-at and limb goals in an IK pass. The
// animation system updates every active animator once per frame (or per physics step), after
// the frame hooks; see docs/ARCHITECTURE.md.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/HumanBone.h"
#include "engine/animation/InverseKinematics.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class AnimationSystem;

// When an animator advances: every frame on scaled time (stops while the time scale is 0),
// every physics step, or every frame on unscaled time (runs on while paused).
enum class AnimatorUpdateMode : int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
inline constexpr EnumEntry<AnimatorUpdateMode> kAnimatorUpdateModeNames[] = {
    {AnimatorUpdateMode::Normal, "Normal"},
    {AnimatorUpdateMode::AnimatePhysics, "AnimatePhysics"},
    {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"},
};
constexpr std::span<const EnumEntry<AnimatorUpdateMode>> EnumMembers(AnimatorUpdateMode) {
    return kAnimatorUpdateModeNames;
}

class Animator final : public Component {
public:
    Animator();
    ~Animator() override;

    // The id of a parameter, state or tag name.
    static int32_t StringToHash(std::string_view name) { return HashName(name); }

    // --- controller
    const AnimatorControllerHandle& Controller() const { return controller_; }
    // Swapping the controller starts over: its parameters at their defaults, every layer in its
    // default state. nullptr leaves the animator idle.
    void SetController(AnimatorControllerHandle controller);
    // By content name (content/Animation/<name>.json); false (logged) when it cannot be loaded.
    bool SetController(const std::string& name);
    // A controller is bound and the animator is active.
    bool IsInitialized() const;

    // --- parameters, by name or by id (StringToHash). Unknown names and wrong kinds are logged
    // once per animator and name; reads of them give 0 / false.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int32_t id, float value);
    // Moves towards `value` with a critically damped spring of `dampTime` seconds over
    // `deltaTime` (a damp time of 0 sets it).
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int32_t id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    float GetFloat(int32_t id) const;
    void SetInteger(std::string_view name, int32_t value);
    void SetInteger(int32_t id, int32_t value);
    int32_t GetInteger(std::string_view name) const;
    int32_t GetInteger(int32_t id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int32_t id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int32_t id) const;
    // A trigger stays set until a transition that tests it fires, or until it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int32_t id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int32_t id);
    bool HasParameter(int32_t id) const;
    int ParameterCount() const;

    // --- layers
    int LayerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;  // -1 when none
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // the base layer stays at 1

    // --- states
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the running transition (an empty info outside transitions).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // The clip of the layer's current state; nullptr when the state has none.
    const AnimationClip* GetCurrentClip(int layer) const;
    bool HasState(int layer, int32_t stateId) const;
    // Jumps to a state (by name, "<layer>.<state>" or id) at the next update. A layer of -1
    // means the first layer that has the state; a normalised time below 0 keeps the time when
    // the state is the current one and starts at 0 otherwise.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = -1.f);
    void Play(int32_t stateId, int layer = -1, float normalizedTime = -1.f);
    // Blends into a state at the next update, over a fraction of the current state's length
    // or over seconds.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1, float normalizedOffset = 0.f);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float normalizedOffset = 0.f);

    // --- playback
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode);
    // Suspends the state machine (parameters can still be set); StopPlayback resumes it.
    void StartPlayback() { suspended_ = true; }
    void StopPlayback() { suspended_ = false; }
    bool IsSuspended() const { return suspended_; }
    // Binds the model again (bones found anew) and returns every layer to its default state;
    // parameter values are kept.
    void Rebind();
    // Advances the animator by `deltaTime` seconds now (the system calls this each update).
    void Update(float deltaTime);

    // --- root motion of the last update, in world space
    bool ApplyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
    glm::vec3 DeltaPosition() const { return deltaPosition_; }
    glm::quat DeltaRotation() const { return deltaRotation_; }
    glm::vec3 Velocity() const { return velocity_; }
    glm::vec3 AngularVelocity() const { return angularVelocity_; }  // radians per second
    // Where the root motion would put the object: its pose plus the last update's motion.
    glm::vec3 RootPosition() const;
    glm::quat RootRotation() const;

    // --- humanoid body
    const std::string& AvatarName() const { return avatarName_; }
    void SetAvatar(const std::string& name);  // content/Animation/Avatars/<name>.json; "" = default
    // True when the model has a hips bone.
    bool IsHuman() const;
    // The child object playing the bone, or nullptr.
    Transform* GetBoneTransform(HumanBone bone) const;

    // --- inverse kinematics, set in the IK hook (Component::OnIKPass), run after root motion
    // for every layer whose "ikPass" is on.
    void SetLookAtWeight(float weight, float bodyWeight = 0.f, float headWeight = 1.f, float eyesWeight = 0.f,
                         float clampWeight = 0.5f);
    void SetLookAtPosition(const glm::vec3& position) { ik_.lookAt.position = position; }
    void SetIKPosition(IKGoal goal, const glm::vec3& position) { Goal(goal).position = position; }
    void SetIKPositionWeight(IKGoal goal, float weight);
    void SetIKRotation(IKGoal goal, const glm::quat& rotation) { Goal(goal).rotation = rotation; }
    void SetIKRotationWeight(IKGoal goal, float weight);
    void SetIKHintPosition(IKHint hint, const glm::vec3& position) { Hint(hint).position = position; }
    void SetIKHintPositionWeight(IKHint hint, float weight);
    glm::vec3 GetIKPosition(IKGoal goal) const { return ik_.goals[size_t(goal)].position; }
    float GetIKPositionWeight(IKGoal goal) const { return ik_.goals[size_t(goal)].positionWeight; }
    glm::quat GetIKRotation(IKGoal goal) const { return ik_.goals[size_t(goal)].rotation; }
    float GetIKRotationWeight(IKGoal goal) const { return ik_.goals[size_t(goal)].rotationWeight; }
    glm::vec3 GetIKHintPosition(IKHint hint) const { return ik_.hints[size_t(hint)].position; }
    float GetIKHintPositionWeight(IKHint hint) const { return ik_.hints[size_t(hint)].positionWeight; }
    const IKTargets& IK() const { return ik_; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Controller", &Animator::controller_);
        v.Field("Avatar", &Animator::avatarName_);
        v.Field("ApplyRootMotion", &Animator::applyRootMotion_);
        v.Field("UpdateMode", &Animator::updateMode_);
        v.Field("KeepStateOnDisable", &Animator::keepStateOnDisable_);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct Layer;       // playback of one layer (Animator.cpp)
    struct UpdateGuard;  // tells whether callbacks left the animator bound (Animator.cpp)
    struct RootWindow {  // normalised times of a state's step
        const AnimatorState* state = nullptr;
        double from = 0, to = 0;
        float blendValue = 0.f;
        float weight = 0.f;
    };
    struct ParameterValue {
        float f = 0.f;
        int32_t i = 0;
        bool b = false;
        float velocity = 0.f;  // of damped floats
    };
    struct PendingJump {
        int state = -1;
        float normalizedTime = -1.f;
        float duration = -1.f;  // < 0: jump; otherwise a cross-fade of that many seconds
        bool fixed = true;
    };
    struct EventWindow {
        const AnimationClip* clip;
        double from, to;
        bool includeStart;
    };

    void EnsureBound();
    void Bind();
    void ResetParameters();
    void ResetLayers();
    void ResolveBones() const;
    int Parameter(int32_t id, AnimatorParameterType type, std::string_view nameForLog) const;
    void Warn(int32_t id, const std::string& text) const;
    bool StepLayer(size_t layer, float dt, UpdateGuard& guard);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, const AnimatorState& from, double before, double after,
                         bool fresh) const;
    bool StartTransition(size_t layer, const AnimatorTransition& t, UpdateGuard& guard);
    bool Begin(size_t layer, int state, double normalizedTime, double duration, UpdateGuard& guard);
    AnimatorStateInfo InfoOf(size_t layer, int state, double normalizedTime) const;
    bool CallBehaviours(size_t layer, int state, double normalizedTime, int which, UpdateGuard& guard);
    bool ApplyJumps(UpdateGuard& guard);
    bool FireEvents(UpdateGuard& guard);
    bool RootMotion(float dt, UpdateGuard& guard);
    void ApplyPose();
    float BlendValue(const AnimatorState& s) const {
        return s.blendParameter >= 0 ? params_[size_t(s.blendParameter)].f : 0.f;
    }
    void IKPass(UpdateGuard& guard);
    LimbGoal& Goal(IKGoal goal) { return ik_.goals[size_t(goal)]; }
    LimbHint& Hint(IKHint hint) { return ik_.hints[size_t(hint)]; }
    int LayerOfState(int32_t id, int layer) const;

    AnimatorControllerHandle controller_;
    std::string avatarName_;
    bool applyRootMotion_ = true;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;

    const AnimatorController* bound_ = nullptr;
    AnimatorControllerHandle boundHandle_;  // keeps the bound controller alive
    uint32_t generation_ = 0;               // changes on every bind and rebind
    std::vector<ParameterValue> params_;
    std::vector<std::unique_ptr<Layer>> layers_;
    std::vector<std::unique_ptr<Layer>> retiredLayers_;
    std::vector<PendingJump> jumps_;
    std::vector<EventWindow> events_;
    RootWindow rootWindows_[2];
    mutable std::vector<int32_t> warned_;
    mutable std::shared_ptr<const Avatar> avatar_;
    mutable std::vector<Ref<Transform>> bones_;
    mutable std::array<glm::quat, kHumanBoneCount> restPose_{};  // each bone's rotation when first found
    mutable bool bonesResolved_ = false;
    bool hasPose_ = false;     // some clip of the controller carries pose curves
    uint32_t posedBones_ = 0;  // bones the last update posed, by bit
    bool resetOnEnable_ = false;
    float speed_ = 1.f;
    bool suspended_ = false;
    bool updating_ = false;
    glm::vec3 deltaPosition_{0.f}, velocity_{0.f}, angularVelocity_{0.f};
    glm::quat deltaRotation_{1.f, 0.f, 0.f, 0.f};
    IKTargets ik_;
    AnimationSystem* system_ = nullptr;
    int systemSlot_ = -1;
};

}  // namespace engine
