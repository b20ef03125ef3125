// The animator's pose: each layer's playing clips sampled at their times and weighted as the
// layer blends them (a transition's two states, a blend tree's motions), the layers laid over
// one another by their weights, the result written to the bones' local rotations.
#include <bit>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimatorPlayback.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

using BonePose = std::array<glm::quat, kHumanBoneCount>;

// Sums of the rotations one layer gives its bones, and the weight behind each sum.
struct LayerPose {
    BonePose sum;
    std::array<float, kHumanBoneCount> weight{};
    uint32_t bones = 0;  // by bit
    float total = 0.f;   // the weight of everything the layer plays, posed or not

    void Add(const AnimationClip& clip, double normalizedTime, float w) {
        total += w;
        if (!clip.HasPose() || w <= 0.f) return;
        const double t = clip.PassTime(normalizedTime * clip.length);
        for (const BoneCurve& curve : clip.pose) {
            const size_t b = size_t(curve.bone);
            glm::quat q = clip.SampleCurve(curve, t);
            const uint32_t bit = 1u << b;
            if (!(bones & bit)) {
                sum[b] = q * w;
                weight[b] = w;
                bones |= bit;
                continue;
            }
            if (glm::dot(sum[b], q) < 0.f) q = -q;  // the same turn the short way round
            sum[b] += q * w;
            weight[b] += w;
        }
    }
};

}  // namespace

void Animator::ApplyPose() {
    if (!hasPose_ && posedBones_ == 0) return;
    if (!bonesResolved_) ResolveBones();
    BonePose pose;
    uint32_t posed = 0;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const Layer& l = *layers_[i];
        const float layerWeight = i == 0 ? 1.f : l.weight;
        if (layerWeight <= 0.f) continue;
        const AnimatorLayer& def = bound_->Layers()[i];
        LayerPose layer;
        auto add = [&](const Layer::Playing& p, float w) {
            if (p.state < 0 || w <= 0.f) return;
            const AnimatorState& s = def.states[size_t(p.state)];
            s.ForEachMotion(BlendValue(s), [&](const AnimationClip& clip, float share) { layer.Add(clip, p.time, w * share); });
        };
        float next = 0.f;
        if (l.inTransition)
            next = l.transitionDuration > 0 ? float(std::min(1.0, l.transitionTime / l.transitionDuration)) : 1.f;
        add(l.current, 1.f - next);
        if (l.inTransition) add(l.next, next);
        for (uint32_t bits = layer.bones; bits; bits &= bits - 1) {
            const size_t b = size_t(std::countr_zero(bits));
            // Where a clip of the layer leaves the bone alone, the bone keeps what lies below.
            const glm::quat below = (posed >> b) & 1u ? pose[b] : restPose_[b];
            glm::quat sum = layer.sum[b];
            const float rest = layer.total - layer.weight[b];
            if (rest > 0.f) sum += (glm::dot(sum, below) < 0.f ? -below : below) * rest;
            const float length = glm::length(sum);
            const glm::quat own = length > 1e-6f ? sum / length : below;
            pose[b] = layerWeight >= 1.f ? own : glm::slerp(below, own, layerWeight);
        }
        posed |= layer.bones;
    }
    // Bones posed before and no longer go back to their rest.
    for (uint32_t bits = posed | posedBones_; bits; bits &= bits - 1) {
        const size_t b = size_t(std::countr_zero(bits));
        Transform* bone = bones_[b].Get();
        if (!bone || !bone->IsChildOf(GetTransform())) continue;
        bone->SetLocalRotation((posed >> b) & 1u ? pose[b] : restPose_[b]);
    }
    posedBones_ = posed;
}

}  // namespace engine
