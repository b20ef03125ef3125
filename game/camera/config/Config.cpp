/*
 * Stores the configurations in Params and keeps two working sets beside them: oldParams, the
 * values at the last switch, and currParams, the blended values that readers of ranges and vectors
 * get. LoadSets fills all three, SetCameraMode copies currParams to oldParams and restarts the
 * clock, and BlendStep then moves currParams toward the current configuration. Records found by
 * name are cached as raw pointers, and revision numbers tell when they must be found again.
 * Lookups that fail are logged once and answered with a default.
 */
#include "game/camera/config/Config.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace game {

namespace {
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
}  // namespace

std::string Config::ResourceDir() { return engine::Files::DataPath() + "Resources/"; }

std::string Config::DefaultConfigPath() const { return ResourceDir() + ClassName() + ".json"; }

const std::string& Config::ClassName() const { return Type().name; }

std::unique_ptr<Config::Param> Config::CopyRecord(const Param& p) {
    std::unique_ptr<Param> copy = p.Clone();
    // For a selection, value is the list of options and index the choice; the list is copied
    // explicitly here. The unchecked cast relies on Clone returning a record of the same kind.
    if (auto* s = dynamic_cast<const SelectionParam*>(&p)) static_cast<SelectionParam&>(*copy).value = s->value;
    return copy;
}

Config::ParamSet Config::CopySet(const ParamSet& set) {
    ParamSet copy;
    for (const auto& [key, record] : set) copy.Put(key, CopyRecord(*record));
    return copy;
}

// A record of the same kind is overwritten in place, which keeps its address valid for the kept
// keys and the blend plan that point to it. A missing key or one of another kind gets a clone, and
// keys found in the target alone stay.
void Config::CopyInto(ParamSet& target, const ParamSet& source) {
    for (const auto& [key, record] : source) {
        if (auto* existing = target.Find(key); existing && (*existing)->Type() == record->Type()) {
            (*existing)->Set(*record);
        } else {
            target.Put(key, record->Clone());
        }
    }
}

// --- loading and switching ---------------------------------------------------------------

void Config::LoadSets(OrderedMap<ParamSet> sets) {
    // The built-in sets must be in place before the JSON text is read, since the text changes
    // them, and "Default" is made current last so that the working sets receive the values from
    // the text.
    Params = std::move(sets);
    Transitions.Clear();
    for (const auto& entry : Params) Transitions.Put(entry.first, DefaultTransitionTime);
    Deserialize(DefaultConfigPath());
    // The qualified name bypasses the virtual call. A subclass's LoadDefault calls LoadSets, so a
    // virtual call here would recurse without end.
    Config::LoadDefault();
}

void Config::LoadDefault() {
    currentMode = "Default";
    // Makes Current() search again, even if the name was "Default" already.
    ++modeSerial_;
    transitionTime = 0.0f;
    if (const ParamSet* defaults = Params.Find("Default")) {
        CopyInto(currParams, *defaults);
        CopyInto(oldParams, *defaults);
    } else {
        engine::Log::Error(ClassName() + ": no \"Default\" configuration");
    }
}

bool Config::SetCameraMode(std::string_view mode) {
    if (mode == currentMode || !Params.Contains(mode)) return false;
    // An owned copy, so the name survives whatever listeners do to the text behind the view.
    const std::string next(mode);
    // Runs before the change, so GetCurrentMode still gives the old name to listeners.
    TransitionStartCallback.Invoke(currentMode, next);
    currentMode = next;
    ++modeSerial_;
    transitionTime = 0.0f;
    // Starts the new blend from the values as they stand, not from the old configuration's own. If
    // a switch comes while FOV is at 66 on its way from 65 to 67, the next blend begins at 66
    // without a jump.
    CopyInto(oldParams, currParams);
    return true;
}

float Config::GetTransitionTime(std::string_view mode) const {
    const float* duration = Transitions.Find(mode);
    if (!duration) {
        ReportOnce(ClassName() + ": no transition time for configuration " + Quoted(mode));
        return 1.0f;
    }
    // A zero (or damaged) duration switches at once instead of dividing by zero.
    if (!(*duration > 0.0f)) return 1.0f;
    // The clock belongs to the latest switch, whichever mode is asked about. 0.1 s into a 0.25 s
    // transition gives 0.4.
    const float t = transitionTime / *duration;
    return t < 1.0f ? t : 1.0f;
}

void Config::BlendStep() {
    const int64_t frame = Owner().GetWorld().GetClock().frameCount;
    // A second call in the same frame adds no time but still blends, so a switch made between the
    // two calls is taken up.
    if (frame != lastBlendFrame_) {
        lastBlendFrame_ = frame;
        transitionTime += Owner().GetWorld().GetClock().deltaTime;
    }
    const ParamSet* target = Current();
    if (!target || Params.Empty()) return;
    const float t = GetTransitionTime(currentMode);
    // Neither the start nor the end is announced, so a transition that finishes within one frame
    // invokes nothing here.
    if (t > 0.0f && t < 1.0f) TransitCallback.Invoke(currentMode, t);
    // The address of the target alone would not reveal records added or replaced inside a set, so
    // the revisions of all sets involved are compared too.
    const BlendPlanKey key{target,
                           Params.Revision(),
                           Params.At(0).second.Revision(),
                           target->Revision(),
                           currParams.Revision(),
                           oldParams.Revision()};
    if (blendPlanKey_ != key) {
        PlanBlend(*target);
        blendPlanKey_ = key;
    }
    // Runs after the transition has ended as well, with t at 1. The records are read afresh on
    // each step, so a value set on the current configuration reaches currParams without a new
    // plan.
    for (const BlendEntry& e : blendPlan_) e.blended->Interpolate(*e.from, *e.to, t);
}

void Config::PlanBlend(const ParamSet& target) {
    blendPlan_.clear();
    // The first set decides which keys blend. A key missing from the blended, starting or target
    // set is left out, and its value in currParams stays as it is.
    for (const auto& entry : Params.At(0).second) {
        const std::string& key = entry.first;
        auto* curr = currParams.Find(key);
        auto* old = oldParams.Find(key);
        auto* to = target.Find(key);
        if (curr && old && to) blendPlan_.push_back({curr->get(), old->get(), to->get()});
    }
}

// --- lookups ---------------------------------------------------------------------------

void Config::ReportOnce(const std::string& text) const {
    // insert reports true for a new text alone. The messages name class, key and configuration, so
    // each distinct miss is logged once per object.
    if (reported_.insert(text).second) engine::Log::Warning(text);
}

// The mode serves the messages only; the search is in `set`, which may be the blended values
// rather than that configuration. The kind is compared before the cast, so a record of another
// kind gives null instead of being misread.
template <class T>
const T* Config::Lookup(const ParamSet* set, std::string_view mode, std::string_view key) const {
    if (!set) {
        ReportOnce(ClassName() + ": no configuration " + Quoted(mode));
        return nullptr;
    }
    const std::unique_ptr<Param>* record = set->Find(key);
    if (!record) {
        ReportOnce(ClassName() + ": no key " + Quoted(key) + " in configuration " + Quoted(mode));
        return nullptr;
    }
    const T* typed = (*record)->Type() == T::Kind ? static_cast<const T*>(record->get()) : nullptr;
    if (!typed)
        ReportOnce(ClassName() + ": key " + Quoted(key) + " of configuration " + Quoted(mode) + " is a " +
                   ConfigValueName((*record)->Type()));
    return typed;
}

template <class T>
T* Config::LookupForWrite(std::string_view mode, std::string_view key) {
    // Casting const away is allowed here because the records themselves are not const and this
    // method is not either.
    return const_cast<T*>(Lookup<T>(Params.Find(mode), mode, key));
}

const Config::ParamSet* Config::Current() const {
    // Two things can outdate the pointer: another current mode, or a change to Params.
    // currentSetMode_ starts at the highest value, which differs from the initial serial and
    // forces the first search. A null result is kept too.
    if (currentSetMode_ != modeSerial_ || currentSetParams_ != Params.Revision()) {
        currentSet_ = Params.Find(currentMode);
        currentSetMode_ = modeSerial_;
        currentSetParams_ = Params.Revision();
    }
    return currentSet_;
}

template <class T>
const T* Config::Resolve(const ConfigKey& key, const ParamSet* set, bool quiet) const {
    const uint64_t setRevision = set ? set->Revision() : 0;
    // The kind is checked only when the record is searched again, so one ConfigKey object must be
    // read as one kind throughout. A miss is stored as null and not searched again until a set
    // changes.
    if (key.set_ != set || key.setRevision_ != setRevision || key.paramsRevision_ != Params.Revision()) {
        if (quiet) {
            const std::unique_ptr<Param>* record = set ? set->Find(key.name_) : nullptr;
            key.record_ = record && (*record)->Type() == T::Kind ? record->get() : nullptr;
        } else {
            key.record_ = Lookup<T>(set, currentMode, key.name_);
        }
        key.set_ = set;
        key.setRevision_ = setRevision;
        key.paramsRevision_ = Params.Revision();
    }
    return static_cast<const T*>(key.record_);
}

float Config::GetFloat(const ConfigKey& key) const {
    auto* r = Resolve<RangeParam>(key, &currParams);
    return r ? r->value : -1.0f;
}
engine::Vec3 Config::GetVector3(const ConfigKey& key) const {
    auto* r = Resolve<Vector3Param>(key, &currParams);
    return r ? r->value : engine::Vec3(0.0f);
}
engine::Vec2 Config::GetVector2(const ConfigKey& key) const {
    auto* r = Resolve<Vector2Param>(key, &currParams);
    return r ? r->value : engine::Vec2(0.0f);
}
bool Config::IsVector3(const ConfigKey& key) const {
    return Resolve<Vector3Param>(key, &currParams, true) != nullptr;
}
// Flags are not blended, so they are sought in the current configuration instead of currParams.
bool Config::IsBool(const ConfigKey& key) const { return Resolve<BoolParam>(key, Current(), true) != nullptr; }
bool Config::GetBool(const ConfigKey& key) const {
    auto* r = Resolve<BoolParam>(key, Current());
    return r && r->value;
}

float Config::GetFloat(std::string_view key) const {
    auto* r = Lookup<RangeParam>(&currParams, currentMode, key);
    return r ? r->value : -1.0f;
}
engine::Vec3 Config::GetVector3(std::string_view key) const {
    auto* r = Lookup<Vector3Param>(&currParams, currentMode, key);
    return r ? r->value : engine::Vec3(0.0f);
}
engine::Vec2 Config::GetVector2(std::string_view key) const {
    auto* r = Lookup<Vector2Param>(&currParams, currentMode, key);
    return r ? r->value : engine::Vec2(0.0f);
}
// Tests presence alone, whatever the kind of the record.
bool Config::IsFloat(std::string_view key) const { return currParams.Contains(key); }
bool Config::IsVector3(std::string_view key) const { return currParams.Contains(key); }
bool Config::GetBool(std::string_view key) const { return GetBool(currentMode, key); }
bool Config::IsBool(std::string_view key) const {
    const ParamSet* set = Current();
    return set && set->Contains(key);
}
std::optional<std::string_view> Config::GetString(std::string_view key) const { return GetString(currentMode, key); }
std::optional<std::string_view> Config::GetSelection(std::string_view key) const {
    return GetSelection(currentMode, key);
}
float Config::GetFloatMin(std::string_view key) const { return GetFloatMin(currentMode, key); }
float Config::GetFloatMax(std::string_view key) const { return GetFloatMax(currentMode, key); }
// Skips the blend: during a switch this already gives the value that currParams is still moving
// toward.
engine::Vec3 Config::GetVector3Direct(std::string_view key) const { return GetVector3(currentMode, key); }

float Config::GetFloat(std::string_view mode, std::string_view key) const {
    auto* r = Lookup<RangeParam>(Params.Find(mode), mode, key);
    return r ? r->value : -1.0f;
}
float Config::GetFloatMin(std::string_view mode, std::string_view key) const {
    auto* r = Lookup<RangeParam>(Params.Find(mode), mode, key);
    return r ? r->min : -1.0f;
}
float Config::GetFloatMax(std::string_view mode, std::string_view key) const {
    auto* r = Lookup<RangeParam>(Params.Find(mode), mode, key);
    return r ? r->max : -1.0f;
}
engine::Vec3 Config::GetVector3(std::string_view mode, std::string_view key) const {
    auto* r = Lookup<Vector3Param>(Params.Find(mode), mode, key);
    return r ? r->value : engine::Vec3(0.0f);
}
engine::Vec2 Config::GetVector2(std::string_view mode, std::string_view key) const {
    auto* r = Lookup<Vector2Param>(Params.Find(mode), mode, key);
    return r ? r->value : engine::Vec2(0.0f);
}
std::optional<std::string_view> Config::GetString(std::string_view mode, std::string_view key) const {
    auto* r = Lookup<StringParam>(Params.Find(mode), mode, key);
    if (!r || !r->value) return std::nullopt;
    return std::string_view(*r->value);
}
std::optional<std::string_view> Config::GetSelection(std::string_view mode, std::string_view key) const {
    auto* r = Lookup<SelectionParam>(Params.Find(mode), mode, key);
    if (!r) return std::nullopt;
    // Checked before the conversion to size_t, where a negative index would turn into a huge one.
    if (!r->InRange(r->index)) {
        ReportOnce(ClassName() + ": selection " + std::to_string(r->index) + " of key " + Quoted(key) +
                   " in configuration " + Quoted(mode) + " is outside its options");
        return std::nullopt;
    }
    return std::string_view(r->value[size_t(r->index)]);
}
bool Config::GetBool(std::string_view mode, std::string_view key) const {
    auto* r = Lookup<BoolParam>(Params.Find(mode), mode, key);
    return r && r->value;
}

// --- setters ---------------------------------------------------------------------------

void Config::SetFloat(std::string_view mode, std::string_view key, float value) {
    // The value is stored as given, without clamping to min and max: 120 in a range of 20 to 100
    // stays 120. Blended readers see it after the next BlendStep.
    if (auto* r = LookupForWrite<RangeParam>(mode, key)) r->value = value;
}
void Config::SetBool(std::string_view mode, std::string_view key, bool value) {
    if (auto* r = LookupForWrite<BoolParam>(mode, key)) r->value = value;
}
void Config::SetVector3(std::string_view mode, std::string_view key, const engine::Vec3& value) {
    if (auto* r = LookupForWrite<Vector3Param>(mode, key)) r->value = value;
}
void Config::SetVector2(std::string_view mode, std::string_view key, const engine::Vec2& value) {
    if (auto* r = LookupForWrite<Vector2Param>(mode, key)) r->value = value;
}
void Config::SetString(std::string_view mode, std::string_view key, std::optional<std::string> value) {
    if (auto* r = LookupForWrite<StringParam>(mode, key)) r->value = std::move(value);
}
void Config::SetSelection(std::string_view mode, std::string_view key, int32_t index) {
    auto* r = LookupForWrite<SelectionParam>(mode, key);
    if (!r) return;
    if (!r->InRange(index)) {
        engine::Log::Warning(ClassName() + ": selection " + std::to_string(index) + " is outside the options of " +
                             Quoted(key) + "; it stays " + std::to_string(r->index));
        return;
    }
    r->index = index;
}
void Config::SetSelection(std::string_view mode, std::string_view key, std::string_view option) {
    auto* r = LookupForWrite<SelectionParam>(mode, key);
    if (!r) return;
    const int32_t index = r->Find(option);
    // A negative result from Find leaves the selection as it was.
    if (index >= 0) r->index = index;
}

// --- editing ---------------------------------------------------------------------------

void Config::AddMode(std::string_view name) {
    if (Params.Contains(name)) {
        engine::Log::Error(ClassName() + ": configuration " + Quoted(name) + " exists already");
        return;
    }
    const ParamSet* defaults = Params.Find("Default");
    // CopySet makes separate records, options included, so edits to the new configuration do not
    // reach "Default". Without a "Default" the new one starts empty.
    Params.Put(name, defaults ? CopySet(*defaults) : ParamSet());
    Transitions.Put(name, DefaultTransitionTime);
}

void Config::DeleteMode(std::string_view name) {
    // LoadDefault, AddMode and the switch below all rely on this configuration.
    if (name == "Default") {
        engine::Log::Error(ClassName() + ": the \"Default\" configuration cannot be removed");
        return;
    }
    // Noted before the removal, while the switch comes after it. The blend still starts smoothly,
    // because currParams holds its own copies of the removed configuration's values.
    const bool wasCurrent = name == currentMode;
    Params.Erase(name);
    Transitions.Erase(name);
    ModeIndex = 0;
    if (wasCurrent) SetCameraMode("Default");
}

}  // namespace game
