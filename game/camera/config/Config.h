#pragma once
// Named, typed parameter sets of a camera mode (or of the camera collision), with an eased,
// timed blend between them. Each configuration ("Default", "Aim", ...) maps parameter keys
// ("FOV", "Distance", ...) to typed records; exactly one configuration is current, and the
// blend step moves every range and vector value from where it stood at the last switch to
// the current configuration's value over that configuration's transition time.
//
// The subclasses build their sets in code; a JSON text (a file under the data folder, else
// the text resource "Config/" + class name) may then change values and add configurations.
// See ConfigJson.cpp for the text and how damaged texts are handled.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/math/Vector.h"
#include "game/camera/config/OrderedMap.h"

namespace game {

// A key of a configuration's current values, found on its first read and kept: reads through
// it skip the look-up by name until the sets it was found in change (their revision numbers
// tell), so a camera mode that reads its values every frame names them once. A reader keeps
// its own keys; read through another configuration, a key finds its record there again.
class ConfigKey {
public:
    explicit constexpr ConfigKey(std::string_view name) : name_(name) {}
    std::string_view Name() const { return name_; }

private:
    friend class Config;
    std::string_view name_;
    mutable const void* record_ = nullptr;
    mutable const void* set_ = nullptr;
    mutable uint64_t setRevision_ = 0, paramsRevision_ = 0;
};

class Config : public engine::Component {
public:
    // The parameter kinds; the member name is also the kind's name in JSON.
    enum class ConfigValue : int32_t { Bool = 0, Range = 1, Vector3 = 2, Vector2 = 3, String = 4, Selection = 5 };

    // One typed parameter record.
    class Param {
    public:
        virtual ~Param() = default;
        virtual ConfigValue Type() const = 0;
        // The record as a loosely typed array: the kind name, then the content.
        virtual engine::Json Serialize() const = 0;
        // Fills the record from such an array; throws ConfigReadError when it is too short or
        // an element does not convert.
        virtual void Deserialize(const engine::Json& values) = 0;
        // The blend of p0 and p1 at progress t; records of another kind are ignored.
        virtual void Interpolate(const Param& p0, const Param& p1, float t) = 0;
        virtual void Set(const Param& p) = 0;
        virtual std::unique_ptr<Param> Clone() const = 0;
    };
    class BoolParam;
    class RangeParam;
    class Vector3Param;
    class Vector2Param;
    class StringParam;
    class SelectionParam;

    using ParamSet = OrderedMap<std::unique_ptr<Param>>;
    using OnTransitMode = engine::Event<const std::string&, float>;
    using OnTransitionStart = engine::Event<const std::string&, const std::string&>;

    static constexpr const char* ResourceDirRel = "Config/";
    static constexpr float DefaultTransitionTime = 0.25f;

    // The data path immediately followed by "Resources/" (no separator between them).
    static std::string ResourceDir();
    // ResourceDir() + class name + ".json".
    std::string DefaultConfigPath() const;
    // The class name without namespace ("ThirdPersonConfig").
    const std::string& ClassName() const;

    // --- loading and switching
    // Each subclass builds its sets, then reads the JSON text; this base part makes
    // "Default" current with the blend start equal to it.
    virtual void LoadDefault();
    // LoadDefault unless the sets are already there: a camera mode may need its
    // configuration before the configuration's creation hook ran, which then keeps them.
    void EnsureLoaded() {
        if (Params.Empty()) LoadDefault();
    }
    void OnCreate() override { EnsureLoaded(); }
    // Reads the JSON text of `file`, else of the resource; see ConfigJson.cpp.
    void Deserialize(const std::string& file);
    // Loads the text resource "Config/" + class name into ResourceAsset (none when missing).
    void RefreshResourceAsset();
    // False, changing nothing, for an unknown name or the current one.
    bool SetCameraMode(std::string_view mode);
    const std::string& GetCurrentMode() const { return currentMode; }
    // Progress of the running switch toward `mode`: seconds since the switch divided by the
    // mode's transition time, capped at 1 (1 for a transition time of 0).
    float GetTransitionTime(std::string_view mode) const;
    // Advances the blend by the frame's scaled duration (once per frame, however often it is
    // called: the component's own frame hook and the camera mode both call it) and writes
    // the blended values.
    void BlendStep();
    // Blends, then draws the live configuration window while enableLiveGUI is set.
    void OnFrame() override;
    // The window: a "Show modes" choice ("All" or one configuration), a "Show transitions"
    // switch, and one editing row per parameter of each shown configuration.
    void DrawLiveGUI();

    // --- current values. Ranges and vectors follow the blend; bools, strings, selections
    // and range limits come from the current configuration itself. Missing keys are logged
    // once and answered with the default shown.
    float GetFloat(std::string_view key) const;                        // -1
    engine::Vec3 GetVector3(std::string_view key) const;               // zero
    engine::Vec2 GetVector2(std::string_view key) const;               // zero
    bool IsFloat(std::string_view key) const;
    bool IsVector3(std::string_view key) const;
    bool GetBool(std::string_view key) const;                          // false
    bool IsBool(std::string_view key) const;
    // Views into the configuration; valid until it changes. None when missing or null.
    std::optional<std::string_view> GetString(std::string_view key) const;
    std::optional<std::string_view> GetSelection(std::string_view key) const;
    float GetFloatMin(std::string_view key) const;                     // -1
    float GetFloatMax(std::string_view key) const;                     // -1
    engine::Vec3 GetVector3Direct(std::string_view key) const;         // zero
    // The same through a kept key.
    float GetFloat(const ConfigKey& key) const;
    engine::Vec3 GetVector3(const ConfigKey& key) const;
    engine::Vec2 GetVector2(const ConfigKey& key) const;
    bool GetBool(const ConfigKey& key) const;
    // Whether the key holds a vector (a flag) in the current values; a miss is not logged.
    bool IsVector3(const ConfigKey& key) const;
    bool IsBool(const ConfigKey& key) const;

    // --- values of a named configuration (same defaults)
    float GetFloat(std::string_view mode, std::string_view key) const;
    float GetFloatMin(std::string_view mode, std::string_view key) const;
    float GetFloatMax(std::string_view mode, std::string_view key) const;
    engine::Vec3 GetVector3(std::string_view mode, std::string_view key) const;
    engine::Vec2 GetVector2(std::string_view mode, std::string_view key) const;
    std::optional<std::string_view> GetString(std::string_view mode, std::string_view key) const;
    std::optional<std::string_view> GetSelection(std::string_view mode, std::string_view key) const;
    bool GetBool(std::string_view mode, std::string_view key) const;
    // Setters change nothing (and log) for a missing configuration or key, a key of another
    // kind, or a selection outside the options.
    void SetFloat(std::string_view mode, std::string_view key, float value);  // min and max stay
    void SetBool(std::string_view mode, std::string_view key, bool value);
    void SetVector3(std::string_view mode, std::string_view key, const engine::Vec3& value);
    void SetVector2(std::string_view mode, std::string_view key, const engine::Vec2& value);
    void SetString(std::string_view mode, std::string_view key, std::optional<std::string> value);
    void SetSelection(std::string_view mode, std::string_view key, int32_t index);
    void SetSelection(std::string_view mode, std::string_view key, std::string_view option);

    // --- editing tools
    // A copy of "Default" with a 0.25 s transition; an existing name is refused.
    void AddMode(std::string_view name);
    // Removes a configuration and its transition time; "Default" cannot be removed.
    void DeleteMode(std::string_view name);
    void EnableLiveGUI(bool enable) { enableLiveGUI = enable; }
    // Writes the JSON text of every configuration (and the transitions) to `file`.
    void Serialize(const std::string& file) const;
    // The JSON text that Serialize writes.
    std::string SerializeToText() const;

    // A full copy of a record, selection options included.
    static std::unique_ptr<Param> CopyRecord(const Param& p);
    static ParamSet CopySet(const ParamSet& set);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ModeIndex", &Config::ModeIndex);
        v.Field("WindowPos", &Config::WindowPos);
        v.Field("WindowSize", &Config::WindowSize);
    }

    OrderedMap<ParamSet> Params;
    OrderedMap<float> Transitions;
    std::optional<std::string> ResourceAsset;
    OnTransitMode TransitCallback;
    OnTransitionStart TransitionStartCallback;
    int32_t ModeIndex = 0;

    // Live editing window state.
    bool enableLiveGUI = false;
    engine::Vec2 scrolling{0.0f};
    engine::Vec2 WindowPos{10.0f, 10.0f};
    engine::Vec2 WindowSize{400.0f, 800.0f};
    int32_t modeIndex = 0;
    bool showTransitions = false;

protected:
    // The loading order shared by every subclass: `sets` become Params ("Default" first),
    // every configuration gets a 0.25 s transition, the JSON text is read, "Default" is made
    // current.
    void LoadSets(OrderedMap<ParamSet> sets);

    std::string currentMode;
    float transitionTime = 0.0f;
    ParamSet currParams;
    ParamSet oldParams;

private:
    friend class ConfigReader;

    const ParamSet* Current() const;
    // The record of a kept key in `set`, found again when the set or the sets changed.
    template <class T>
    const T* Resolve(const ConfigKey& key, const ParamSet* set, bool quiet = false) const;
    // The record of `key` in `set`, of kind T; logs (once per miss) and gives null otherwise.
    template <class T>
    const T* Lookup(const ParamSet* set, std::string_view mode, std::string_view key) const;
    template <class T>
    T* LookupForWrite(std::string_view mode, std::string_view key);
    void ReportOnce(const std::string& text) const;
    static void CopyInto(ParamSet& target, const ParamSet& source);

    // What the blend step walks: the records of each key of "Default" in the blended, the
    // switch's starting and the current configuration, found again only when one of the sets
    // changed.
    struct BlendEntry {
        Param* blended;
        const Param* from;
        const Param* to;
    };
    struct BlendPlanKey {
        const ParamSet* target = nullptr;
        uint64_t params = 0, defaults = 0, targetSet = 0, blended = 0, from = 0;
        bool operator==(const BlendPlanKey&) const = default;
    };
    void PlanBlend(const ParamSet& target);
    std::vector<BlendEntry> blendPlan_;
    std::optional<BlendPlanKey> blendPlanKey_;

    int64_t lastBlendFrame_ = -1;
    // The current configuration's set, found again when it or the sets change.
    uint64_t modeSerial_ = 0;
    mutable const ParamSet* currentSet_ = nullptr;
    mutable uint64_t currentSetParams_ = 0, currentSetMode_ = ~uint64_t(0);
    mutable std::unordered_set<std::string> reported_;
};

inline constexpr engine::EnumEntry<Config::ConfigValue> kConfigValueNames[] = {
    {Config::ConfigValue::Bool, "Bool"},         {Config::ConfigValue::Range, "Range"},
    {Config::ConfigValue::Vector3, "Vector3"},   {Config::ConfigValue::Vector2, "Vector2"},
    {Config::ConfigValue::String, "String"},     {Config::ConfigValue::Selection, "Selection"},
};
constexpr std::span<const engine::EnumEntry<Config::ConfigValue>> EnumMembers(Config::ConfigValue) {
    return kConfigValueNames;
}

}  // namespace game

#include "game/camera/config/ConfigParams.h"
