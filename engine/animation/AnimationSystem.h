#pragma once
// Runs the world's animators: those on scaled or unscaled frame time after the frame hooks,
// those that animate with physics in each physics step (after the physics-step hooks, before
// the simulation). Also keeps the controllers and avatars loaded from content, shared by
// name.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanBone.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class World;
class Animator;

class AnimationSystem final : public EngineSystem {
public:
    explicit AnimationSystem(World& world) : world_(world) {}
    const char* SystemName() const override { return "animation"; }
    void PhysicsStep(float dt) override;
    void FrameUpdate(float dt) override;

    // content/Animation/<name>.json, loaded on first use; nullptr (logged once) when missing.
    AnimatorControllerHandle Controller(const std::string& name);
    // content/Animation/Avatars/<name>.json, loaded on first use.
    std::shared_ptr<const Avatar> AvatarFile(const std::string& name);
    // Forgets the loaded files (content changed on disk); animators keep what they run.
    void ClearCache();

    size_t AnimatorCount() const { return animators_.size() - holes_; }

    // Internal: animators join while enabled.
    void Add(Animator& a);
    void Remove(Animator& a);

private:
    void Run(AnimatorUpdateMode mode, float dt);
    void Compact();
    template <class F> void ForEach(F&& f);

    World& world_;
    std::vector<Animator*> animators_;
    size_t holes_ = 0;
    int walking_ = 0;
    std::map<std::string, AnimatorControllerHandle> controllers_;
    std::set<std::string> failed_;
    std::map<std::string, std::shared_ptr<const Avatar>> avatars_;
};

}  // namespace engine
