/*
 * Keeps a flat list of the enabled animators, walks it for one update mode at a time, and loads
 * controllers and avatars by name into maps. An animator stores its own slot in the list, so
 * joining and leaving need no search. While a walk is running, leaving only blanks the slot, and
 * the outermost walk closes the gaps when it ends.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(AnimationSystem, 20);

void AnimationSystem::Add(Animator& a) {
    if (a.systemSlot_ >= 0) return;
    a.system_ = this;
    a.systemSlot_ = int(animators_.size());
    animators_.push_back(&a);
}

void AnimationSystem::Remove(Animator& a) {
    if (a.systemSlot_ < 0) return;
    const size_t slot = size_t(a.systemSlot_);
    a.systemSlot_ = -1;
    if (walking_ > 0) {
        // Compacted at the end of the walk.
        animators_[slot] = nullptr;
        ++holes_;
        return;
    }
    // The last animator fills the gap: removing B from [A, B, C, D] leaves [A, D, C], so the list
    // keeps no lasting order.
    Animator* last = animators_.back();
    if (last != &a) {
        animators_[slot] = last;
        last->systemSlot_ = int(slot);
    }
    animators_.pop_back();
}

void AnimationSystem::Compact() {
    size_t w = 0;
    for (Animator* p : animators_) {
        if (!p) continue;
        p->systemSlot_ = int(w);
        animators_[w++] = p;
    }
    animators_.resize(w);
    holes_ = 0;
}

template <class F>
void AnimationSystem::ForEach(F&& f) {
    ++walking_;
    const size_t n = animators_.size();  // animators enabled during the walk wait for the next one
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) f(*a);
    // A callback may start a walk inside this one. Moving entries then would make the outer index
    // skip animators, so only the last walk to end compacts.
    if (--walking_ == 0 && holes_ > 0) Compact();
}

void AnimationSystem::Run(AnimatorUpdateMode mode, float dt) {
    if (dt <= 0.f) return;
    ForEach([&](Animator& a) {
        if (a.UpdateMode() != mode) return;
        world_.Guard("animator update", &a, [&] { a.Update(dt); });
    });
}

void AnimationSystem::PhysicsStep(float dt) { Run(AnimatorUpdateMode::AnimatePhysics, dt); }

void AnimationSystem::FrameUpdate(float dt) {
    Run(AnimatorUpdateMode::Normal, dt);
    Run(AnimatorUpdateMode::UnscaledTime, world_.GetClock().unscaledDeltaTime);
}

AnimatorControllerHandle AnimationSystem::Controller(const std::string& name) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    // A name that failed is not tried again until ClearCache.
    if (failed_.count(name)) return nullptr;
    AnimatorControllerHandle c = AnimatorController::LoadFile(name);
    if (!c) {
        failed_.insert(name);
        return nullptr;
    }
    controllers_[name] = c;
    return c;
}

std::shared_ptr<const Avatar> AnimationSystem::AvatarFile(const std::string& name) {
    if (auto it = avatars_.find(name); it != avatars_.end()) return it->second;
    auto a = Avatar::LoadFile(name);
    avatars_[name] = a;
    return a;
}

void AnimationSystem::ClearCache() {
    controllers_.clear();
    failed_.clear();
    avatars_.clear();
}

}  // namespace engine
