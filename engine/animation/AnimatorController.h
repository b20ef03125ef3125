#pragma once
// A controller: the parameters and layered state machines an animator runs, loaded from
// content/Animation/<name>.json:
//
//   { "parameters": [ { "name": "Forward", "type": "Float", "default": 0 },
//                     { "name": "Jump", "type": "Trigger" } ],
//     "clips": { "Walk": { "length": 1.0, "loop": true, "events": [...], "rootMotion": {...} } },
//     "layers": [ {
//         "name": "Base Layer", "weight": 1, "ikPass": false, "defaultState": "Idle",
//         "states": [ {
//             "name": "Idle", "tag": "Grounded", "clip": "Idle", "speed": 1,
//             "speedParameter": "MoveSpeed",                       // optional float multiplier
//             "behaviours": [ { "type": "PlaySoundOnAnimation", "fields": { ... } } ],
//             "transitions": [ {
//                 "to": "Walk",
//                 "conditions": [ { "parameter": "Forward", "mode": "Greater", "threshold": 0.1 } ],
//                 "hasExitTime": false, "exitTime": 1, "duration": 0.25, "fixedDuration": true,
//                 "offset": 0 } ] } ],
//         "anyState": [ { "to": "Die", "conditions": [ { "parameter": "Die", "mode": "If" } ],
//                         "canTransitionToSelf": false } ] } ] }
//
// A state's "clip" names a clip of "clips", else the clip file content/Animation/Clips/<name>.json
// (see AnimationClip.h for the clip form). In place of a clip a state may blend clips by a
// float parameter:
//   "blendTree": { "parameter": "Forward",
//                  "motions": [ { "clip": "Idle", "threshold": 0 }, { "clip": "Walk", "threshold": 1 } ] }
// The two motions around the parameter's value share it linearly (beyond the ends the end
// motion plays alone); they run in step, over the same normalised time, and the state lasts
// their lengths by weight. Condition modes: "If" and "IfNot" (bools and
// triggers), "Greater" and "Less" (floats and ints), "Equals" and "NotEqual" (ints).
// Transition defaults: no exit time (exit time 1 when enabled), duration 0 seconds (a fraction
// of the source state's length when "fixedDuration" is false), offset 0 (normalised start time
// of the destination). The first layer is the base layer; its weight is always 1; the first
// state of a layer is its default unless "defaultState" names one.
// Anything malformed is logged with the file and place; the rest of the controller loads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/FieldCodec.h"

namespace engine {

enum class AnimatorParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
inline constexpr EnumEntry<AnimatorParameterType> kAnimatorParameterTypeNames[] = {
    {AnimatorParameterType::Float, "Float"},
    {AnimatorParameterType::Int, "Int"},
    {AnimatorParameterType::Bool, "Bool"},
    {AnimatorParameterType::Trigger, "Trigger"},
};
constexpr std::span<const EnumEntry<AnimatorParameterType>> EnumMembers(AnimatorParameterType) {
    return kAnimatorParameterTypeNames;
}

enum class AnimatorConditionMode : int32_t { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
inline constexpr EnumEntry<AnimatorConditionMode> kAnimatorConditionModeNames[] = {
    {AnimatorConditionMode::If, "If"},           {AnimatorConditionMode::IfNot, "IfNot"},
    {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
    {AnimatorConditionMode::Equals, "Equals"},   {AnimatorConditionMode::NotEqual, "NotEqual"},
};
constexpr std::span<const EnumEntry<AnimatorConditionMode>> EnumMembers(AnimatorConditionMode) {
    return kAnimatorConditionModeNames;
}

struct AnimatorParameter {
    std::string name;
    int32_t nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;  // index into the controller's parameters
    float threshold = 0.f;
};

struct AnimatorTransition {
    int destination = 0;  // state index in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;  // normalised time of the source state
    float duration = 0.f;
    bool fixedDuration = true;
    float offset = 0.f;  // normalised time the destination starts at
    bool canTransitionToSelf = true;  // any-state transitions only
};

// A clip of a blend tree, placed at a value of the tree's parameter.
struct BlendMotion {
    const AnimationClip* clip = nullptr;  // owned by the controller, never null
    float threshold = 0.f;
};

struct AnimatorState {
    std::string name, tag;
    int32_t nameHash = 0, fullPathHash = 0, tagHash = 0;
    const AnimationClip* clip = nullptr;  // owned by the controller
    int blendParameter = -1;              // float parameter index of a blend tree, or -1
    std::vector<BlendMotion> blend;       // a blend tree's motions, by rising threshold
    float speed = 1.f;
    int speedParameter = -1;  // float parameter index multiplying the speed, or -1
    std::vector<AnimatorTransition> transitions;
    std::vector<std::shared_ptr<const StateBehaviour>> behaviours;  // prototypes; animators copy them

    // Calls fn(clip, weight) for each clip that plays at the blend parameter's value: the
    // state's clip, or the blend tree's motions around the value; the weights sum to 1.
    template <class F>
    void ForEachMotion(float blendValue, F&& fn) const;
    float Length(float blendValue = 0.f) const;
    bool Loop() const { return blend.empty() ? clip && clip->loop : blend.front().clip->loop; }
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.f;
    bool ikPass = false;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
};

class AnimatorController {
public:
    const std::string& Name() const { return name_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& Layers() const { return layers_; }
    const std::vector<std::unique_ptr<AnimationClip>>& Clips() const { return clips_; }

    // Index of the parameter with that name hash, or -1.
    int FindParameter(int32_t nameHash) const;
    // Index of the state of `layer` whose name or full path hashes to `hash`, or -1.
    int FindState(int layer, int32_t hash) const;

    // Builds a controller from its content form (see the top of this file).
    static std::shared_ptr<AnimatorController> Read(const Json& j, std::string name, LoadContext& ctx);
    // content/Animation/<name>.json; nullptr (logged) when missing or not JSON.
    static std::shared_ptr<AnimatorController> LoadFile(const std::string& name);

private:
    friend struct ControllerReader;
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
    std::vector<std::unique_ptr<AnimationClip>> clips_;
};

using AnimatorControllerHandle = std::shared_ptr<const AnimatorController>;

template <class F>
void AnimatorState::ForEachMotion(float v, F&& fn) const {
    if (blend.empty()) {
        if (clip) fn(*clip, 1.f);
        return;
    }
    if (!(v > blend.front().threshold)) {  // also a value that is not a number
        fn(*blend.front().clip, 1.f);
        return;
    }
    if (v >= blend.back().threshold) {
        fn(*blend.back().clip, 1.f);
        return;
    }
    size_t i = 0;
    while (v >= blend[i + 1].threshold) ++i;
    const BlendMotion& a = blend[i];
    const BlendMotion& b = blend[i + 1];
    const float f = (v - a.threshold) / (b.threshold - a.threshold);
    if (f < 1.f) fn(*a.clip, 1.f - f);
    if (f > 0.f) fn(*b.clip, f);
}

// Controller fields are written by name ("Characters/Hero"); the current world's animation
// system loads and shares them.
template <>
struct FieldCodec<AnimatorControllerHandle> : NoRemap {
    static bool Read(const Json& j, AnimatorControllerHandle& out, LoadContext& ctx);
    static Json Write(const AnimatorControllerHandle& v) { return v ? Json(v->Name()) : Json(); }
};

}  // namespace engine
