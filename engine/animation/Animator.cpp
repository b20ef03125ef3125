/*
 * Plays a shared controller's state machines on one object, with playing state and parameter
 * values of its own. Play and the cross-fades only note one pending jump per layer; Update turns
 * these into state changes, steps the layers, raises the gathered events, moves the root, poses
 * the bones and runs the IK pass. State behaviours and event receivers may rebind or destroy the
 * animator, so the steps that call them return false once the guard fails, and their callers stop
 * without touching members. Layers, states and parameters are addressed by their index in the
 * controller, so the arrays built in Bind must match it.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorPlayback.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator, "Animator");

Animator::Animator() { restPose_.fill(glm::quat(1.f, 0.f, 0.f, 0.f)); }

// The system holds raw pointers, so the animator must leave its list before it dies. After
// OnDisable this does nothing, as the slot is already -1.
Animator::~Animator() {
    if (system_) system_->Remove(*this);
}

// ------------------------------------------------------------------ binding

void Animator::OnEnable() {
    if (!system_) system_ = Owner().GetWorld().GetSystem<AnimationSystem>();
    if (system_) system_->Add(*this);
    EnsureBound();
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        ResetParameters();
        ResetLayers();
    }
}

// Disabling only the component keeps the state, because the object is still active. The reset
// itself waits for OnEnable.
void Animator::OnDisable() {
    if (system_) system_->Remove(*this);
    // Switching the object off loses the state, as when the model is unloaded.
    if (!Owner().ActiveInHierarchy() && !keepStateOnDisable_) resetOnEnable_ = true;
}

// The controller is also a described field and can change without SetController. Comparing the
// handles picks that up at the next call that needs the binding.
void Animator::EnsureBound() {
    if (boundHandle_ != controller_) Bind();
}

// Starts over on the current controller: parameters at their defaults, fresh layers, no pending
// jumps or events. The new generation tells an update in progress that its layers are gone.
void Animator::Bind() {
    boundHandle_ = controller_;
    bound_ = controller_.get();
    ++generation_;
    warned_.clear();
    jumps_.clear();
    events_.clear();
    // A behaviour may swap the controller from inside its own call: its layer lives on until
    // the update ends.
    if (updating_) for (auto& l : layers_) retiredLayers_.push_back(std::move(l));
    layers_.clear();
    params_.clear();
    hasPose_ = false;
    // Without a controller the layer and parameter lists stay empty, so the public calls find no
    // layer and Update returns early.
    if (!bound_) return;
    for (const auto& clip : bound_->Clips()) hasPose_ = hasPose_ || clip->HasPose();
    ResetParameters();
    for (const AnimatorLayer& def : bound_->Layers()) {
        auto layer = std::make_unique<Layer>();
        layer->behaviours.resize(def.states.size());
        // The controller is shared by name, so its behaviours serve as prototypes and this
        // animator gets its own copies, listed by state index.
        for (size_t s = 0; s < def.states.size(); ++s)
            for (const auto& proto : def.states[s].behaviours)
                layer->behaviours[s].push_back(proto->Type().Copy(*proto));
        layers_.push_back(std::move(layer));
    }
    jumps_.resize(layers_.size());
    ResetLayers();
}

// Assigning new values also clears the damping velocity of each float. All three defaults are
// copied whatever the parameter's type.
void Animator::ResetParameters() {
    params_.assign(bound_ ? bound_->Parameters().size() : 0, ParameterValue{});
    if (!bound_) return;
    for (size_t i = 0; i < params_.size(); ++i) {
        const AnimatorParameter& p = bound_->Parameters()[i];
        params_[i].f = p.defaultFloat;
        params_[i].i = p.defaultInt;
        params_[i].b = p.defaultBool;
    }
}

// Returns every layer to its default state without calling exit behaviours. Parameters are left
// alone.
void Animator::ResetLayers() {
    if (!bound_) return;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& def = bound_->Layers()[i];
        Layer& l = *layers_[i];
        l.weight = def.defaultWeight;
        // State, time, fresh, announced: the enter behaviours have not been called yet, so the
        // next StepLayer calls them.
        l.current = {def.defaultState, 0.0, true, false};
        l.next = {};
        l.inTransition = false;
        l.transitionTime = l.transitionDuration = 0;
    }
    for (auto& j : jumps_) j = {};
    deltaPosition_ = velocity_ = angularVelocity_ = glm::vec3(0.f);
    deltaRotation_ = glm::quat(1.f, 0.f, 0.f, 0.f);
}

// Binds even when the handle is the one already bound, so setting the same controller again
// restarts it.
void Animator::SetController(AnimatorControllerHandle controller) {
    controller_ = std::move(controller);
    Bind();
}

bool Animator::SetController(const std::string& name) {
    // Before the first enable there is no cached system, so it is looked up in the world. Without
    // one the file is loaded directly and not shared. On failure the present controller stays.
    AnimationSystem* sys = system_ ? system_ : Owner().GetWorld().GetSystem<AnimationSystem>();
    AnimatorControllerHandle c = sys ? sys->Controller(name) : AnimatorController::LoadFile(name);
    if (!c) return false;
    SetController(std::move(c));
    return true;
}

bool Animator::IsInitialized() const { return bound_ != nullptr && IsActiveAndEnabled(); }

void Animator::Rebind() {
    EnsureBound();
    // Stops an update in progress at its next guard check, since the layers it was stepping have
    // been reset.
    ++generation_;
    bonesResolved_ = false;
    ResetLayers();
}

void Animator::SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

// ------------------------------------------------------------------ layers and states

int Animator::LayerCount() const { return int(layers_.size()); }

std::string Animator::GetLayerName(int layer) const {
    if (!bound_ || layer < 0 || layer >= LayerCount()) return {};
    return bound_->Layers()[size_t(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!bound_) return -1;
    for (size_t i = 0; i < bound_->Layers().size(); ++i)
        if (bound_->Layers()[i].name == name) return int(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.f;
    return layers_[size_t(layer)]->weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsureBound();
    if (layer <= 0 || layer >= LayerCount()) return;
    layers_[size_t(layer)]->weight = std::clamp(weight, 0.f, 1.f);
}

AnimatorStateInfo Animator::InfoOf(size_t layer, int state, double normalizedTime) const {
    AnimatorStateInfo info;
    if (!bound_ || state < 0) return info;
    const AnimatorState& s = bound_->Layers()[layer].states[size_t(state)];
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.tagHash = s.tagHash;
    // Time is not wrapped, so its whole part counts finished passes: 2.25 is a quarter into the
    // third pass.
    info.normalizedTime = float(normalizedTime);
    info.length = s.Length(BlendValue(s));
    info.speed = s.speed;
    info.speedMultiplier = s.speedParameter >= 0 ? params_[size_t(s.speedParameter)].f : 1.f;
    info.loop = s.Loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const Layer& l = *layers_[size_t(layer)];
    return InfoOf(size_t(layer), l.current.state, l.current.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount() || !layers_[size_t(layer)]->inTransition) return {};
    const Layer& l = *layers_[size_t(layer)];
    return InfoOf(size_t(layer), l.next.state, l.next.time);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[size_t(layer)]->inTransition;
}

// During a transition this is still the source's clip; the destination becomes current only when
// the transition ends.
const AnimationClip* Animator::GetCurrentClip(int layer) const {
    if (!bound_ || layer < 0 || layer >= LayerCount()) return nullptr;
    const Layer& l = *layers_[size_t(layer)];
    return bound_->Layers()[size_t(layer)].states[size_t(l.current.state)].clip;
}

bool Animator::HasState(int layer, int32_t stateId) const { return bound_ && bound_->FindState(layer, stateId) >= 0; }

int Animator::LayerOfState(int32_t id, int layer) const {
    if (!bound_) return -1;
    // An explicit layer is checked alone, with no fallback to the others.
    if (layer >= 0) return bound_->FindState(layer, id) >= 0 ? layer : -1;
    for (int i = 0; i < LayerCount(); ++i)
        if (bound_->FindState(i, id) >= 0) return i;
    return -1;
}

void Animator::Play(int32_t stateId, int layer, float normalizedTime) {
    EnsureBound();
    const int l = LayerOfState(stateId, layer);
    if (l < 0) {
        Warn(stateId, "no state with id " + std::to_string(stateId) + " to play");
        return;
    }
    // The negative duration marks a plain jump. One slot per layer means that the last Play or
    // cross-fade before the update wins.
    jumps_[size_t(l)] = {bound_->FindState(l, stateId), normalizedTime, -1.f, true};
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    EnsureBound();
    const int32_t id = HashName(stateName);
    const int l = LayerOfState(id, layer);
    if (l < 0) {
        Warn(id, "no state \"" + std::string(stateName) + "\" to play");
        return;
    }
    Play(id, l, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float normalizedOffset) {
    EnsureBound();
    const int32_t id = HashName(stateName);
    const int l = LayerOfState(id, layer);
    if (l < 0) {
        Warn(id, "no state \"" + std::string(stateName) + "\" to blend into");
        return;
    }
    // Not fixed: the duration stays a fraction until ApplyJumps knows which state is being left.
    // The floor of 0 keeps a negative value from being read as a plain jump.
    jumps_[size_t(l)] = {bound_->FindState(l, id), normalizedOffset, std::max(0.f, normalizedDuration), false};
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float normalizedOffset) {
    EnsureBound();
    const int32_t id = HashName(stateName);
    const int l = LayerOfState(id, layer);
    if (l < 0) {
        Warn(id, "no state \"" + std::string(stateName) + "\" to blend into");
        return;
    }
    jumps_[size_t(l)] = {bound_->FindState(l, id), normalizedOffset, std::max(0.f, seconds), true};
}

// ------------------------------------------------------------------ update

bool Animator::CallBehaviours(size_t layer, int state, double normalizedTime, int which, UpdateGuard& guard) {
    auto& list = layers_[layer]->behaviours[size_t(state)];
    if (list.empty()) return true;
    // Taken once, so all behaviours of the state see the same values even if one of them changes a
    // parameter.
    const AnimatorStateInfo info = InfoOf(layer, state, normalizedTime);
    for (size_t i = 0; i < list.size(); ++i) {
        StateBehaviour* b = list[i].get();
        // Read before the call: the behaviour may destroy the animator, and itself with it.
        const HookTarget target(this);
        const StateBehaviourType& type = b->Type();
        try {
            if (which == kEnter) b->OnStateEnter(*this, info, int(layer));
            else if (which == kUpdate) b->OnStateUpdate(*this, info, int(layer));
            else b->OnStateExit(*this, info, int(layer));
        } catch (const std::exception& e) {
            LogHookException(("state behaviour " + type.name).c_str(), target, e.what());
        } catch (...) {
            LogHookException(("state behaviour " + type.name).c_str(), target, "unknown exception");
        }
        // After a failed check the list, the layer and the animator itself may be gone, so nothing
        // here may be read again. A behaviour that only throws is logged and the next one still
        // runs.
        if (!guard.Ok()) return false;
    }
    return true;
}

// All conditions must hold, and a transition without conditions passes. Triggers are tested
// through the same flag as bools.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& p = params_[size_t(c.parameter)];
        const AnimatorParameterType type = bound_->Parameters()[size_t(c.parameter)].type;
        const float v = type == AnimatorParameterType::Float ? p.f : float(p.i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p.b; break;
            case AnimatorConditionMode::IfNot: ok = !p.b; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            // The threshold is stored as a float and rounded to the nearest integer, so 2.0
            // matches the value 2.
            case AnimatorConditionMode::Equals: ok = p.i == int32_t(std::lround(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: ok = p.i != int32_t(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes normalised times from before and after the step. Without an exit time the conditions alone
// decide.
bool Animator::ExitTimeReached(const AnimatorTransition& t, const AnimatorState& from, double before, double after,
                               bool fresh) const {
    if (!t.hasExitTime) return true;
    const double e = t.exitTime;
    // Here the exit time counts from the state's start, over all passes: 2.5 on a looping state
    // means halfway through its third pass.
    if (!from.Loop() || e >= 1.0) return after >= e;
    // A looping state offers the exit once its pass reaches the exit time, in every pass.
    if (after - std::floor(after) >= e) return true;
    // The step ran over the exit time and the end of the pass at once.
    const double crossing = std::floor(after) - 1.0 + e;
    // With exit time 0.9, a step from 0.85 to 1.05 ends at 0.05 of the new pass, and the crossing
    // is 1 - 1 + 0.9 = 0.9, which lies inside the step. A fresh state that started exactly at 0.9
    // counts too. In the first pass the crossing is negative and does not count.
    return crossing >= 0 && crossing <= after && (before < crossing || (fresh && before <= crossing));
}

// Makes the state the layer's next one and calls its enter behaviours. With no duration it becomes
// current at once, and the old state's exit follows. The caller must have ended any running
// transition first, as its destination would be overwritten.
bool Animator::Begin(size_t layer, int state, double normalizedTime, double duration, UpdateGuard& guard) {
    Layer& l = *layers_[layer];
    // Marked announced because the enter call follows here; StepLayer must not make it a second
    // time.
    l.next = {state, normalizedTime, true, true};
    l.inTransition = duration > 0;
    l.transitionTime = 0;
    l.transitionDuration = std::max(0.0, duration);
    // The destination starts when the transition starts, the source ends when it ends.
    if (!CallBehaviours(layer, state, normalizedTime, kEnter, guard)) return false;
    Layer& again = *layers_[layer];
    if (!again.inTransition) {
        const Layer::Playing old = again.current;
        again.current = again.next;
        again.next = {};
        if (!CallBehaviours(layer, old.state, old.time, kExit, guard)) return false;
    }
    return true;
}

bool Animator::StartTransition(size_t layer, const AnimatorTransition& t, UpdateGuard& guard) {
    // Uses up only the triggers this transition tests. This comes before the enter behaviours, so
    // a trigger set inside one of them survives.
    for (const AnimatorCondition& c : t.conditions)
        if (bound_->Parameters()[size_t(c.parameter)].type == AnimatorParameterType::Trigger) params_[size_t(c.parameter)].b = false;
    const AnimatorState& from = bound_->Layers()[layer].states[size_t(layers_[layer]->current.state)];
    // A relative duration is a fraction of the source's length at its present blend: 0.25 of a 2
    // second state gives 0.5 seconds.
    const double duration = t.fixedDuration ? t.duration : double(t.duration) * from.Length(BlendValue(from));
    return Begin(layer, t.destination, t.offset, duration, guard);
}

bool Animator::ApplyJumps(UpdateGuard& guard) {
    for (size_t i = 0; i < jumps_.size(); ++i) {
        if (jumps_[i].state < 0) continue;
        const PendingJump jump = jumps_[i];
        // Cleared before any behaviour runs, so a Play from inside one is kept. A jump noted for
        // this layer or an earlier one waits for the next update; one for a later layer is still
        // reached by this loop.
        jumps_[i] = {};
        Layer& l = *layers_[i];
        if (l.inTransition) {
            // A jump or a new blend cuts the running transition short.
            const Layer::Playing old = l.current;
            l.current = l.next;
            l.next = {};
            l.inTransition = false;
            if (!CallBehaviours(i, old.state, old.time, kExit, guard)) return false;
        }
        Layer& now = *layers_[i];
        if (jump.duration < 0) {
            // Playing the current state without a time changes nothing and calls no behaviours.
            // With a time it begins again, with enter and exit calls.
            if (jump.state == now.current.state && jump.normalizedTime < 0) continue;
            if (!Begin(i, jump.state, std::max(0.f, jump.normalizedTime), 0.0, guard)) return false;
        } else {
            const AnimatorState& from = bound_->Layers()[i].states[size_t(now.current.state)];
            const double seconds = jump.fixed ? jump.duration : double(jump.duration) * from.Length(BlendValue(from));
            if (!Begin(i, jump.state, std::max(0.f, jump.normalizedTime), seconds, guard)) return false;
        }
    }
    return true;
}

bool Animator::StepLayer(size_t layer, float dt, UpdateGuard& guard) {
    if (!layers_[layer]->current.announced) {
        // The default state starts with the first update.
        layers_[layer]->current.announced = true;
        if (!CallBehaviours(layer, layers_[layer]->current.state, layers_[layer]->current.time, kEnter, guard)) return false;
    }
    const AnimatorLayer& def = bound_->Layers()[layer];
    Layer& l = *layers_[layer];
    // A layer at weight 0 keeps advancing but raises no events.
    const bool fireEvents = layer == 0 || l.weight > 0.f;

    // Moves one state forward and notes its event windows and, on the base layer, its root window.
    // Returns the time before the step and whether this was the state's first step.
    auto advance = [&](Layer::Playing& p, RootWindow* root) {
        const AnimatorState& s = def.states[size_t(p.state)];
        const double rate = double(speed_) * s.speed * (s.speedParameter >= 0 ? params_[size_t(s.speedParameter)].f : 1.f);
        const double before = p.time;
        const float blendValue = BlendValue(s);
        // Time is normalised: 0.02 seconds at rate 1 in a 2 second state adds 0.01. Running
        // backwards stops at 0.
        p.time = std::max(0.0, p.time + double(dt) * rate / s.Length(blendValue));
        // Each clip of a blend gets the window in its own seconds: a step from 0.4 to 0.6 covers
        // 0.6 to 0.9 in a 1.5 second clip. Steps that go backwards raise nothing.
        if (fireEvents && p.time >= before)
            s.ForEachMotion(blendValue, [&](const AnimationClip& clip, float) {
                events_.push_back({&clip, before * clip.length, p.time * clip.length, p.fresh});
            });
        if (root) *root = {&s, before, p.time, blendValue, 0.f};
        // Cleared only after the event window has read it, so that events at the very start of a
        // state are raised once.
        const bool wasFresh = p.fresh;
        p.fresh = false;
        return std::pair<double, bool>(before, wasFresh);
    };

    RootWindow* rootCurrent = layer == 0 ? &rootWindows_[0] : nullptr;
    RootWindow* rootNext = layer == 0 ? &rootWindows_[1] : nullptr;
    const auto [before, fresh] = advance(l.current, rootCurrent);
    if (l.inTransition) advance(l.next, rootNext);

    if (l.inTransition) {
        // The animator's speed scales the blend but the states' own speeds do not. The absolute
        // value lets a blend finish while playing backwards.
        l.transitionTime += double(dt) * std::fabs(speed_);
        // After 0.1 of 0.4 seconds the destination weighs 0.25 and the source 0.75.
        const double w = l.transitionDuration > 0 ? std::min(1.0, l.transitionTime / l.transitionDuration) : 1.0;
        if (rootCurrent) {
            rootCurrent->weight = float(1.0 - w);
            rootNext->weight = float(w);
        }
        // The destination takes over with the time it has already played. New transitions are not
        // looked for until the next step.
        if (l.transitionTime >= l.transitionDuration) {
            const Layer::Playing old = l.current;
            l.current = l.next;
            l.next = {};
            l.inTransition = false;
            if (!CallBehaviours(layer, old.state, old.time, kExit, guard)) return false;
        }
    } else {
        if (rootCurrent) rootCurrent->weight = 1.f;
        const AnimatorState& cur = def.states[size_t(l.current.state)];
        const AnimatorTransition* fire = nullptr;
        // Transitions from any state come before the state's own, and in each list the first match
        // wins.
        for (const AnimatorTransition& t : def.anyState) {
            if (!t.canTransitionToSelf && t.destination == l.current.state) continue;
            if (ConditionsHold(t) && ExitTimeReached(t, cur, before, l.current.time, fresh)) {
                fire = &t;
                break;
            }
        }
        if (!fire)
            for (const AnimatorTransition& t : cur.transitions)
                if (ConditionsHold(t) && ExitTimeReached(t, cur, before, l.current.time, fresh)) {
                    fire = &t;
                    break;
                }
        if (fire && !StartTransition(layer, *fire, guard)) return false;
    }

    // Updates of the states that played in this step (not of those that just started).
    Layer& after = *layers_[layer];
    // The new references are needed because a behaviour call lies between them. When a blend has
    // just begun, the source still gets its update here.
    if (!after.current.fresh && !CallBehaviours(layer, after.current.state, after.current.time, kUpdate, guard)) return false;
    Layer& after2 = *layers_[layer];
    if (after2.inTransition && !after2.next.fresh &&
        !CallBehaviours(layer, after2.next.state, after2.next.time, kUpdate, guard))
        return false;
    return true;
}

bool Animator::FireEvents(UpdateGuard& guard) {
    for (size_t i = 0; i < events_.size(); ++i) {
        // Copied because a receiver may swap the controller, which clears the list during this
        // loop.
        const EventWindow w = events_[i];
        bool ok = true;
        w.clip->ForEachEventIn(w.from, w.to, w.includeStart, [&](const AnimationEvent& e) {
            // The walk over the clip's events cannot be broken off, so the remaining ones are
            // skipped by this flag.
            if (!ok) return;
            const int receivers = Owner().SendMessage(e.function);
            if (!guard.Ok()) {
                ok = false;
                return;
            }
            if (receivers == 0)
                Log::Error("Animation event \"" + e.function + "\" of clip \"" + w.clip->name + "\" has no receiver on \"" +
                           Name() + "\"");
        });
        if (!ok) return false;
    }
    events_.clear();
    return true;
}

void Animator::Update(float deltaTime) {
    if (updating_) return;  // an update from inside one of its own callbacks
    EnsureBound();
    // Written this way to reject NaN as well as negative steps. A step of 0 is allowed: it applies
    // pending jumps and calls behaviours without moving time.
    if (!bound_ || suspended_ || !(deltaTime >= 0.f)) return;
    updating_ = true;
    // Callbacks may swap the controller; the clips of this update stay alive until its end.
    const AnimatorControllerHandle keep = boundHandle_;
    // Taken after EnsureBound, which may itself raise the generation.
    UpdateGuard guard{Ref<Animator>(this), generation_};
    bool ok = ApplyJumps(guard);
    events_.clear();
    for (size_t i = 0; ok && i < layers_.size(); ++i) ok = StepLayer(i, deltaTime, guard);
    // Events wait until all layers have stepped, so receivers see the finished states. The chain
    // stops at the first step that fails.
    ok = ok && FireEvents(guard) && RootMotion(deltaTime, guard);
    if (ok) {
        ApplyPose();
        IKPass(guard);
    }
    // The animator may have been destroyed by a callback, so members are reached only through the
    // reference from here on.
    if (Animator* self = guard.self.Get()) {
        self->updating_ = false;
        // No behaviour of this update is still running, so layers replaced during it can be freed.
        self->retiredLayers_.clear();
        // Event and root windows point into the controller of this update, which may be freed once
        // the handle kept above goes.
        if (!ok) {
            self->events_.clear();
            self->rootWindows_[0] = self->rootWindows_[1] = {};
        }
    }
}

}  // namespace engine
