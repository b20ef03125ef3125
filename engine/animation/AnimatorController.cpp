/*
 * Turns controller JSON into an AnimatorController of parameters, clips and layers of states with
 * their transitions. Reading goes through one ControllerReader, which logs a bad entry to the
 * LoadContext and carries on, so a faulty file still gives a controller holding what could be
 * read. Names are resolved while reading: conditions, blends and speeds keep parameter indices,
 * transitions keep state indices, and states keep raw pointers to clips that the controller owns.
 * This works only if parameters and clips are read before layers, and if the parameter and state
 * lists keep their order afterwards. The lookups at the top search the finished lists by hash.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

// Compares hashes only and gives -1 when nothing matches. The index it returns is what conditions,
// blend trees and speed parameters store, so reordering parameters_ later would make them point at
// the wrong entries.
int AnimatorController::FindParameter(int32_t nameHash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return int(i);
    return -1;
}

// Accepts the hash of the bare name or of the name with its layer: in a layer called "Base Layer",
// the state "Run" answers to HashName("Run") and to HashName("Base Layer.Run"). The first match in
// list order wins, and a layer out of range gives -1, the same as an unknown state.
int AnimatorController::FindState(int layer, int32_t hash) const {
    if (layer < 0 || layer >= int(layers_.size())) return -1;
    const auto& states = layers_[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return int(i);
    return -1;
}

// A blend's length is the sum of its clips' lengths, each times its share at blendValue: clips of
// 1 and 2 with shares 0.25 and 0.75 give 0.25 + 1.5 = 1.75. A state with neither blend nor clip
// counts as 1. The state's speed is not applied here.
float AnimatorState::Length(float blendValue) const {
    if (blend.empty()) return clip ? clip->length : 1.f;
    float length = 0.f;
    ForEachMotion(blendValue, [&](const AnimationClip& c, float w) { length += c.length * w; });
    return length;
}

// Works for the length of one Read call: it holds references to the controller being filled and to
// the caller's context and owns neither. Each nested Scope adds a step to the place that errors
// are reported at.
struct ControllerReader {
    AnimatorController& c;
    LoadContext& ctx;

    // False means either that the key is missing or that its value could not be read. With a
    // missing key, out is left alone, so callers set their default first and may ignore the result
    // for optional entries.
    template <class T>
    bool Get(const Json& j, const char* key, T& out) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        LoadContext::Scope s(ctx, key);
        return ReadField(*it, out, ctx);
    }

    // Reports keys outside the known list, such as a misspelled one, but drops nothing. It needs
    // an object, since it asks for keys; every caller has checked that beforehand.
    void Unknown(const Json& j, std::initializer_list<const char*> known) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
                ctx.Error("unknown entry \"" + it.key() + "\"");
    }

    // Entries without a name and repeated ones are skipped, so an index in parameters_ can differ
    // from the place in the JSON: if entry 0 has no name, entry 1 becomes parameter 0.
    void Parameters(const Json& j) {
        LoadContext::Scope s(ctx, "parameters");
        if (!j.is_array()) { ctx.Error("expected an array, found " + JsonKindName(j)); return; }
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope e(ctx, "[" + std::to_string(i) + "]");
            const Json& p = j[i];
            AnimatorParameter param;
            if (!p.is_object() || !Get(p, "name", param.name) || param.name.empty()) {
                ctx.Error("a parameter needs a \"name\"");
                continue;
            }
            param.nameHash = HashName(param.name);
            // Later lookups know parameters by hash alone, so two names that share a hash cannot
            // be told apart and the second is refused just like a true duplicate.
            if (c.FindParameter(param.nameHash) >= 0) {
                ctx.Error("parameter \"" + param.name + "\" declared twice");
                continue;
            }
            // Must come before the default, because the type picks which default member is filled.
            Get(p, "type", param.type);
            if (auto d = p.find("default"); d != p.end()) {
                LoadContext::Scope ds(ctx, "default");
                switch (param.type) {
                    case AnimatorParameterType::Float: ReadField(*d, param.defaultFloat, ctx); break;
                    case AnimatorParameterType::Int: ReadField(*d, param.defaultInt, ctx); break;
                    case AnimatorParameterType::Bool: ReadField(*d, param.defaultBool, ctx); break;
                    case AnimatorParameterType::Trigger: ctx.Error("a trigger has no default"); break;
                }
            }
            Unknown(p, {"name", "type", "default"});
            c.parameters_.push_back(std::move(param));
        }
    }

    // Each clip is held by its own unique_ptr, so its address stays the same when clips_ grows.
    // States and blend motions depend on that, as they keep plain pointers.
    void Clips(const Json& j) {
        LoadContext::Scope s(ctx, "clips");
        if (!j.is_object()) { ctx.Error("expected an object of clips by name, found " + JsonKindName(j)); return; }
        for (auto it = j.begin(); it != j.end(); ++it)
            c.clips_.push_back(std::make_unique<AnimationClip>(ReadAnimationClip(it.value(), it.key(), ctx)));
    }

    // Looks through the clips already held first, so a clip given in the controller wins over a
    // shared file of the same name. A file clip is added to clips_ as well, which makes the
    // controller the owner of every pointer returned here. Null means that no clip could be had,
    // and the state or motion has to do without it.
    const AnimationClip* Clip(const std::string& name) {
        for (const auto& clip : c.clips_)
            if (clip->name == name) return clip.get();
        // A shared clip file.
        if (!IsContentName(name)) {
            ctx.Error("clip \"" + name + "\" is not a content path");
            return nullptr;
        }
        std::string path = Files::DataPath() + "/Animation/Clips/" + name + ".json";
        if (!Files::Exists(path)) {
            ctx.Error("no clip \"" + name + "\" (not in \"clips\" nor " + path + ")");
            return nullptr;
        }
        auto doc = ReadContentJson(path);
        if (!doc) return nullptr;
        // The clip file gets a context of its own, so its errors carry that file's path instead of
        // the controller's path and scopes.
        LoadContext clipCtx;
        clipCtx.file = path;
        c.clips_.push_back(std::make_unique<AnimationClip>(ReadAnimationClip(*doc, name, clipCtx)));
        return c.clips_.back().get();
    }

    // Adds one condition to t, or logs the entry and leaves t as it was. The parameter must
    // already be in parameters_, since its type decides which modes are allowed.
    void Condition(const Json& j, AnimatorTransition& t) {
        AnimatorCondition cond;
        std::string param;
        if (!j.is_object() || !Get(j, "parameter", param)) {
            ctx.Error("a condition needs a \"parameter\"");
            return;
        }
        cond.parameter = c.FindParameter(HashName(param));
        if (cond.parameter < 0) {
            ctx.Error("no parameter \"" + param + "\"");
            return;
        }
        const AnimatorParameterType type = c.parameters_[size_t(cond.parameter)].type;
        const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // The default depends on the type and has to be set before the Get below, which leaves it
        // standing when "mode" is not given.
        cond.mode = flag ? AnimatorConditionMode::If : AnimatorConditionMode::Greater;
        Get(j, "mode", cond.mode);
        Get(j, "threshold", cond.threshold);
        const bool flagMode = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
        const bool intMode = cond.mode == AnimatorConditionMode::Equals || cond.mode == AnimatorConditionMode::NotEqual;
        // Bool and Trigger take If and IfNot only, numbers take neither, and Equals and NotEqual
        // are for Int alone. A Float with Equals passes the first test (false against false) but
        // fails the second; a Bool with Greater fails the first (true against false).
        if (flag != flagMode || (intMode && type != AnimatorParameterType::Int)) {
            ctx.Error(std::string("mode \"") + EnumName(cond.mode) + "\" does not suit the " +
                      EnumName(type) + " parameter \"" + param + "\"");
            return;
        }
        Unknown(j, {"parameter", "mode", "threshold"});
        t.conditions.push_back(cond);
    }

    // Fills t and returns whether it is fit to be added. The layer must already hold all its
    // states by name, because the destination is stored as an index into them.
    bool Transition(const Json& j, const AnimatorLayer& layer, AnimatorTransition& t, bool anyState) {
        std::string to;
        if (!j.is_object() || !Get(j, "to", to)) {
            ctx.Error("a transition needs a destination \"to\"");
            return false;
        }
        // With two states of the same name this finds the first, as the message about doubled
        // states says.
        auto it = std::find_if(layer.states.begin(), layer.states.end(), [&](const AnimatorState& s) { return s.name == to; });
        if (it == layer.states.end()) {
            ctx.Error("no state \"" + to + "\" in layer \"" + layer.name + "\"");
            return false;
        }
        t.destination = int(it - layer.states.begin());
        if (auto conds = j.find("conditions"); conds != j.end()) {
            LoadContext::Scope cs(ctx, "conditions");
            if (!conds->is_array()) ctx.Error("expected an array, found " + JsonKindName(*conds));
            else
                for (size_t i = 0; i < conds->size(); ++i) {
                    LoadContext::Scope e(ctx, "[" + std::to_string(i) + "]");
                    Condition((*conds)[i], t);
                }
        }
        Get(j, "hasExitTime", t.hasExitTime);
        // Written as a negated >= so that NaN is caught too: every comparison with NaN is false,
        // so a plain "below 0" test would let it through. An exit time of -0.5 or NaN becomes 1.
        if (Get(j, "exitTime", t.exitTime) && !(t.exitTime >= 0)) {
            ctx.Error("exit time below 0");
            t.exitTime = 1.f;
        }
        // The same test as for the exit time, falling back to 0.
        if (Get(j, "duration", t.duration) && !(t.duration >= 0)) {
            ctx.Error("duration below 0");
            t.duration = 0.f;
        }
        Get(j, "fixedDuration", t.fixedDuration);
        Get(j, "offset", t.offset);
        if (anyState) Get(j, "canTransitionToSelf", t.canTransitionToSelf);
        // "canTransitionToSelf" counts as known here even for ordinary transitions, so that they
        // get the more exact message below and not both.
        Unknown(j, {"to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration", "offset",
                    "canTransitionToSelf"});
        if (!anyState && j.contains("canTransitionToSelf")) ctx.Error("\"canTransitionToSelf\" is for any-state transitions");
        // Judged by the conditions that were accepted, not by those written. A transition whose
        // single condition names an unknown parameter ends up with none and, without an exit time,
        // is left out as well.
        if (!t.hasExitTime && t.conditions.empty()) {
            // With conditions given, each bad one was logged already.
            if (j.value("conditions", Json::array()).empty()) ctx.Error("a transition needs conditions or an exit time");
            return false;
        }
        return true;
    }

    void Transitions(const Json& j, const AnimatorLayer& layer, std::vector<AnimatorTransition>& out, bool anyState) {
        if (!j.is_array()) { ctx.Error("expected an array, found " + JsonKindName(j)); return; }
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope e(ctx, "[" + std::to_string(i) + "]");
            AnimatorTransition t;
            if (Transition(j[i], layer, t, anyState)) out.push_back(std::move(t));
        }
    }

    // Makes one instance per entry, in JSON order. Without "fields" the instance stays as Make
    // gave it; an unknown type is logged and skipped.
    void Behaviours(const Json& j, AnimatorState& state) {
        LoadContext::Scope s(ctx, "behaviours");
        if (!j.is_array()) { ctx.Error("expected an array, found " + JsonKindName(j)); return; }
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope e(ctx, "[" + std::to_string(i) + "]");
            const Json& b = j[i];
            std::string typeName;
            if (!b.is_object() || !Get(b, "type", typeName)) {
                ctx.Error("a behaviour needs a \"type\"");
                continue;
            }
            const StateBehaviourType* type = FindStateBehaviourType(typeName);
            if (!type) {
                ctx.Error("unknown state behaviour type \"" + typeName + "\"");
                continue;
            }
            std::shared_ptr<StateBehaviour> proto = type->Make();
            if (auto f = b.find("fields"); f != b.end()) {
                LoadContext::Scope fs(ctx, "fields");
                type->readFields(*proto, *f, ctx);
            }
            Unknown(b, {"type", "fields"});
            state.behaviours.push_back(std::move(proto));
        }
    }

    // Gathers the motions in a local list and touches the state only at the very end. Each early
    // return thus leaves blend and blendParameter as they were, never one set without the other.
    void BlendTree(const Json& j, AnimatorState& st) {
        LoadContext::Scope s(ctx, "blendTree");
        if (!j.is_object()) { ctx.Error("expected an object, found " + JsonKindName(j)); return; }
        std::string param;
        // A missing or unreadable "parameter" gives -1, as an unknown one does, and the test below
        // checks for that before it uses the index.
        const int index = Get(j, "parameter", param) ? c.FindParameter(HashName(param)) : -1;
        if (index < 0 || c.parameters_[size_t(index)].type != AnimatorParameterType::Float) {
            ctx.Error("a blend tree needs a float \"parameter\"; the state plays no blend");
            return;
        }
        auto motions = j.find("motions");
        if (motions == j.end() || !motions->is_array()) {
            ctx.Error("a blend tree needs a \"motions\" array; the state plays no blend");
            return;
        }
        std::vector<BlendMotion> blend;
        LoadContext::Scope ms(ctx, "motions");
        for (size_t i = 0; i < motions->size(); ++i) {
            LoadContext::Scope e(ctx, "[" + std::to_string(i) + "]");
            const Json& m = (*motions)[i];
            std::string clip;
            BlendMotion motion;
            // The threshold is required and must be finite; a NaN would also break the ordering
            // that the sort below relies on.
            if (!m.is_object() || !Get(m, "clip", clip) || clip.empty() || !Get(m, "threshold", motion.threshold) ||
                !std::isfinite(motion.threshold)) {
                ctx.Error("a motion needs a \"clip\" and a \"threshold\"");
                continue;
            }
            Unknown(m, {"clip", "threshold"});
            motion.clip = Clip(clip);
            if (!motion.clip) continue;
            // Keeps the thresholds distinct. The check runs in JSON order, before sorting, so of
            // two motions at 2.0 the one written first stays.
            if (std::any_of(blend.begin(), blend.end(), [&](const BlendMotion& o) { return o.threshold == motion.threshold; })) {
                ctx.Error("a second motion at threshold " + std::to_string(motion.threshold) + "; it is left out");
                continue;
            }
            blend.push_back(motion);
        }
        Unknown(j, {"parameter", "motions"});
        if (blend.empty()) {
            ctx.Error("a blend tree without motions; the state plays no blend");
            return;
        }
        // The JSON may list motions in any order; thresholds 6, 0, 2 are stored as 0, 2, 6.
        std::stable_sort(blend.begin(), blend.end(), [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
        st.blendParameter = index;
        st.blend = std::move(blend);
    }

    // Reads the states in two passes: the first creates them all with names and hashes, the second
    // fills in the rest, when every transition target exists. The layer is built locally and moved
    // into the controller at the end. One that is not an object is never added.
    void Layer(const Json& j, size_t index) {
        LoadContext::Scope s(ctx, "[" + std::to_string(index) + "]");
        AnimatorLayer layer;
        layer.name = index == 0 ? "Base Layer" : "Layer " + std::to_string(index);
        if (!j.is_object()) { ctx.Error("a layer must be an object"); return; }
        Get(j, "name", layer.name);
        if (Get(j, "weight", layer.defaultWeight)) layer.defaultWeight = std::clamp(layer.defaultWeight, 0.f, 1.f);
        // The first layer has full weight whatever its "weight" entry says.
        if (index == 0) layer.defaultWeight = 1.f;
        Get(j, "ikPass", layer.ikPass);
        Unknown(j, {"name", "weight", "ikPass", "defaultState", "states", "anyState"});
        auto states = j.find("states");
        if (states == j.end() || !states->is_array() || states->empty()) {
            ctx.Error("a layer needs a non-empty \"states\" array");
            // Added without states for now; Read removes such layers once all have been read.
            c.layers_.push_back(std::move(layer));
            return;
        }
        LoadContext::Scope ss(ctx, "states");
        // Names first, so that transitions may point at any state of the layer.
        for (size_t i = 0; i < states->size(); ++i) {
            LoadContext::Scope e(ctx, "[" + std::to_string(i) + "]");
            const Json& sj = (*states)[i];
            AnimatorState st;
            if (!sj.is_object() || !Get(sj, "name", st.name) || st.name.empty()) {
                ctx.Error("a state needs a \"name\"");
                st.name = "State " + std::to_string(i);
            }
            if (std::any_of(layer.states.begin(), layer.states.end(), [&](const AnimatorState& o) { return o.name == st.name; }))
                ctx.Error("state \"" + st.name + "\" declared twice; transitions go to the first");
            st.nameHash = HashName(st.name);
            // Needs the layer's final name, which is why "name" is read before the states.
            st.fullPathHash = HashName(layer.name + "." + st.name);
            layer.states.push_back(std::move(st));
        }
        for (size_t i = 0; i < states->size(); ++i) {
            const Json& sj = (*states)[i];
            // Already logged in the first pass; its state stays in the list with default values.
            if (!sj.is_object()) continue;
            LoadContext::Scope e(ctx, layer.states[i].name);
            // This reference stays valid because layer.states does not grow during the second
            // pass.
            AnimatorState& st = layer.states[i];
            Get(sj, "tag", st.tag);
            st.tagHash = HashName(st.tag);
            std::string clip;
            if (Get(sj, "clip", clip) && !clip.empty()) st.clip = Clip(clip);
            if (auto b = sj.find("blendTree"); b != sj.end()) {
                // The "clip" key alone rules the tree out, even when its clip could not be found.
                if (sj.contains("clip")) ctx.Error("a state plays a \"clip\" or a \"blendTree\", not both; the clip plays");
                else BlendTree(*b, st);
            }
            // Read into a copy, so a speed of 0, a negative one, NaN or infinity is logged and the
            // state keeps its default.
            if (float speed = st.speed; Get(sj, "speed", speed)) {
                if (speed > 0.f && std::isfinite(speed)) st.speed = speed;
                else ctx.Error("a state's speed must be above 0");
            }
            std::string speedParam;
            if (Get(sj, "speedParameter", speedParam)) {
                st.speedParameter = c.FindParameter(HashName(speedParam));
                // A parameter that exists but is not a Float is refused too, and the index goes
                // back to -1, so a stored index of 0 or more always means a Float.
                if (st.speedParameter < 0 || c.parameters_[size_t(st.speedParameter)].type != AnimatorParameterType::Float) {
                    ctx.Error("no float parameter \"" + speedParam + "\"");
                    st.speedParameter = -1;
                }
            }
            if (auto b = sj.find("behaviours"); b != sj.end()) Behaviours(*b, st);
            if (auto t = sj.find("transitions"); t != sj.end()) {
                LoadContext::Scope ts(ctx, "transitions");
                Transitions(*t, layer, st.transitions, false);
            }
            Unknown(sj, {"name", "tag", "clip", "blendTree", "speed", "speedParameter", "behaviours", "transitions"});
        }
        std::string def;
        // A name that is not found leaves defaultState at its initial value.
        if (Get(j, "defaultState", def)) {
            auto it = std::find_if(layer.states.begin(), layer.states.end(), [&](const AnimatorState& st) { return st.name == def; });
            if (it == layer.states.end()) ctx.Error("no default state \"" + def + "\"; the first state is used");
            else layer.defaultState = int(it - layer.states.begin());
        }
        // Any-state transitions belong to the layer, not to one state, and only they may set
        // "canTransitionToSelf".
        if (auto any = j.find("anyState"); any != j.end()) {
            LoadContext::Scope as(ctx, "anyState");
            Transitions(*any, layer, layer.anyState, true);
        }
        c.layers_.push_back(std::move(layer));
    }
};

// Never returns null: a root that is not an object gives an empty controller with just its name.
// Callers learn of problems through ctx, not through the result.
std::shared_ptr<AnimatorController> AnimatorController::Read(const Json& j, std::string name, LoadContext& ctx) {
    auto c = std::make_shared<AnimatorController>();
    c->name_ = std::move(name);
    if (!j.is_object()) {
        ctx.Error("a controller must be an object, found " + JsonKindName(j));
        return c;
    }
    ControllerReader r{*c, ctx};
    // These three calls must keep this order. With layers read first, a state's "speedParameter"
    // would find no parameter and be reset to -1, and a clip defined under "clips" would be looked
    // for as a shared file.
    if (auto p = j.find("parameters"); p != j.end()) r.Parameters(*p);
    if (auto cl = j.find("clips"); cl != j.end()) r.Clips(*cl);
    if (auto l = j.find("layers"); l != j.end()) {
        LoadContext::Scope s(ctx, "layers");
        if (!l->is_array()) ctx.Error("expected an array, found " + JsonKindName(*l));
        else
            for (size_t i = 0; i < l->size(); ++i) r.Layer((*l)[i], i);
    }
    r.Unknown(j, {"parameters", "clips", "layers"});
    // Layers without states play nothing; drop them so that every layer has a state.
    std::erase_if(c->layers_, [](const AnimatorLayer& layer) { return layer.states.empty(); });
    // Dropping a layer moves the later ones down: if the second of three has no states, the third
    // ends up at index 1, yet an unnamed one is still called "Layer 2".
    return c;
}

// The name "Guard" is read from Animation/Guard.json under the data path. Null means that the name
// was refused or the file is missing or unreadable; bad entries inside it are only logged. Each
// call reads the file again and makes a new controller.
std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& name) {
    if (!IsContentName(name)) {
        Log::Error("Animator controller name \"" + name + "\" is not a content path");
        return nullptr;
    }
    const std::string path = Files::DataPath() + "/Animation/" + name + ".json";
    if (!Files::Exists(path)) {
        Log::Error("Animator controller \"" + name + "\" not found (" + path + ")");
        return nullptr;
    }
    auto doc = ReadContentJson(path);
    if (!doc) return nullptr;
    LoadContext ctx;
    ctx.file = path;
    return Read(*doc, name, ctx);
}

// A JSON null clears the handle and counts as success. On failure out keeps what it held, since it
// is assigned only once a controller has been found.
bool FieldCodec<AnimatorControllerHandle>::Read(const Json& j, AnimatorControllerHandle& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) {
        ctx.Error("expected a controller name, found " + JsonKindName(j));
        return false;
    }
    // Controllers come from the current world's AnimationSystem, not from LoadFile directly. With
    // no world or no such system, the field fails with the same message as for an unknown name.
    World* w = World::CurrentOrNull();
    AnimationSystem* sys = w ? w->GetSystem<AnimationSystem>() : nullptr;
    AnimatorControllerHandle c = sys ? sys->Controller(j.get<std::string>()) : nullptr;
    if (!c) {
        ctx.Error("no animator controller \"" + j.get<std::string>() + "\"");
        return false;
    }
    out = std::move(c);
    return true;
}

}  // namespace engine
