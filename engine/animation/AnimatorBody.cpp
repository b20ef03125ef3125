// The animator and the animated body: root motion, the IK pass, humanoid bones.
#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorPlayback.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"

namespace engine {

bool Animator::RootMotion(float dt, UpdateGuard& guard) {
    glm::vec3 local(0.f);
    float yaw = 0.f;
    bool moving = false;  // a clip in play carries root motion
    for (const RootWindow& w : rootWindows_) {
        if (!w.state || w.weight <= 0.f) continue;
        w.state->ForEachMotion(w.blendValue, [&](const AnimationClip& clip, float share) {
            moving = moving || clip.HasRootMotion();
            const RootMotionDelta d = clip.SampleRootMotion(w.from * clip.length, w.to * clip.length);
            local += d.position * (w.weight * share);
            yaw += d.yaw * (w.weight * share);
        });
    }
    rootWindows_[0] = rootWindows_[1] = {};
    Transform& t = GetTransform();
    deltaRotation_ = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    deltaPosition_ = t.Rotation() * local;
    velocity_ = dt > 0 ? deltaPosition_ / dt : glm::vec3(0.f);
    angularVelocity_ = dt > 0 ? glm::vec3(0.f, glm::radians(yaw) / dt, 0.f) : glm::vec3(0.f);

    // Root-motion hooks on the object take the motion over; without one it moves the object.
    bool hooked = false;
    const auto& comps = Owner().Components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!(c->HookMask() & kHookRootMotion) || !c->IsActiveAndEnabled()) continue;
        hooked = true;
        Owner().GetWorld().Guard("root-motion hook", c, [&] { c->OnRootMotion(); });
        if (!guard.Ok()) return false;
    }
    if (hooked || !applyRootMotion_ || !moving) return true;
    // A body on the object takes the motion as physics does: a dynamic one as its horizontal
    // velocity (falling stays its own), a kinematic one as a move in the next step.
    if (Body* body = GetComponent<Body>(); body && body->Enabled()) {
        if (body->IsKinematic()) {
            body->MovePosition(body->Position() + deltaPosition_);
        } else {
            body->SetVelocity({velocity_.x, body->Velocity().y, velocity_.z});
        }
        if (yaw != 0.f) body->MoveRotation(body->Rotation() * deltaRotation_);
        return true;
    }
    if (local != glm::vec3(0.f) || yaw != 0.f)
        t.SetPositionAndRotation(t.Position() + deltaPosition_, t.Rotation() * deltaRotation_);
    return true;
}

void Animator::IKPass(UpdateGuard& guard) {
    bool any = false;
    for (const AnimatorLayer& l : bound_->Layers()) any = any || l.ikPass;
    if (!any) return;
    ik_.ClearWeights();
    const size_t layerCount = bound_->Layers().size();
    for (size_t layer = 0; layer < layerCount; ++layer) {
        if (!bound_->Layers()[layer].ikPass) continue;
        const auto& comps = Owner().Components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!(c->HookMask() & kHookIK) || !c->IsActiveAndEnabled()) continue;
            Owner().GetWorld().Guard("IK hook", c, [&] { c->OnIKPass(int(layer)); });
            if (!guard.Ok()) return;
        }
    }
}

glm::vec3 Animator::RootPosition() const { return GetTransform().Position() + deltaPosition_; }
glm::quat Animator::RootRotation() const { return GetTransform().Rotation() * deltaRotation_; }

// ------------------------------------------------------------------ humanoid body and IK

void Animator::SetAvatar(const std::string& name) {
    avatarName_ = name;
    avatar_.reset();
    bonesResolved_ = false;
}

void Animator::ResolveBones() const {
    bonesResolved_ = true;
    if (!avatar_) {
        if (avatarName_.empty()) {
            avatar_ = std::make_shared<Avatar>(Avatar::Default());
        } else {
            AnimationSystem* sys = Owner().GetWorld().GetSystem<AnimationSystem>();
            avatar_ = sys ? sys->AvatarFile(avatarName_) : Avatar::LoadFile(avatarName_);
        }
    }
    // A bone found again keeps the rest it had when first found (it may stand posed now).
    std::array<Transform*, kHumanBoneCount> before{};
    for (size_t b = 0; b < bones_.size(); ++b) before[b] = bones_[b].Get();
    bones_.assign(kHumanBoneCount, Ref<Transform>());
    // One walk over the model: the first descendant of each bone's name plays it.
    std::vector<Transform*> stack;
    for (auto it = GetTransform().Children().rbegin(); it != GetTransform().Children().rend(); ++it) stack.push_back(*it);
    int missing = kHumanBoneCount;
    while (!stack.empty() && missing > 0) {
        Transform* t = stack.back();
        stack.pop_back();
        const std::string& n = t->Name();
        for (int b = 0; b < kHumanBoneCount; ++b)
            if (!bones_[size_t(b)].Get() && avatar_->boneNames[size_t(b)] == n) {
                bones_[size_t(b)].Reset(t);
                if (before[size_t(b)] != t) restPose_[size_t(b)] = t->LocalRotation();
                --missing;
            }
        const auto& kids = t->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
}

bool Animator::IsHuman() const { return GetBoneTransform(HumanBone::Hips) != nullptr; }

Transform* Animator::GetBoneTransform(HumanBone bone) const {
    const int b = int(bone);
    if (b < 0 || b >= kHumanBoneCount) return nullptr;
    if (!bonesResolved_) ResolveBones();
    Transform* t = bones_[size_t(b)].Get();
    if (!t || !t->IsChildOf(GetTransform())) {
        // Missing, destroyed or moved out of the model: walk the model again (models are
        // small; callers look bones up when they set up, not every frame).
        ResolveBones();
        t = bones_[size_t(b)].Get();
    }
    return t;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    ik_.lookAt.weight = std::clamp(weight, 0.f, 1.f);
    ik_.lookAt.bodyWeight = std::clamp(bodyWeight, 0.f, 1.f);
    ik_.lookAt.headWeight = std::clamp(headWeight, 0.f, 1.f);
    ik_.lookAt.eyesWeight = std::clamp(eyesWeight, 0.f, 1.f);
    ik_.lookAt.clampWeight = std::clamp(clampWeight, 0.f, 1.f);
}

void Animator::SetIKPositionWeight(IKGoal goal, float weight) { Goal(goal).positionWeight = std::clamp(weight, 0.f, 1.f); }
void Animator::SetIKRotationWeight(IKGoal goal, float weight) { Goal(goal).rotationWeight = std::clamp(weight, 0.f, 1.f); }
void Animator::SetIKHintPositionWeight(IKHint hint, float weight) {
    Hint(hint).positionWeight = std::clamp(weight, 0.f, 1.f);
}

}  // namespace engine
