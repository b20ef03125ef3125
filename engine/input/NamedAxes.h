#pragma once
// The engine's named axes and buttons ("Horizontal", "Vertical", "Fire1", "Jump", "Mouse X"
// ...), as the desktop presets define them. Several entries may share a name (a key and a
// mouse button for "Fire1"); a read then takes the entry with the largest value.
//
// Key entries move toward their target (+1, -1 or 0) at `sensitivity` units per second and
// fall back at `gravity`; with `snap` a reversal starts from 0. Mouse entries read the
// frame's mouse movement (or wheel) times `sensitivity`. Values below `dead` read as 0.
// A name no entry has reads as 0 and is logged once.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyStates.h"
#include "engine/math/Vector.h"

namespace engine {

enum class AxisSource : int32_t { KeyOrMouseButton = 0, MouseMovement = 1 };
inline constexpr EnumEntry<AxisSource> kAxisSourceNames[] = {{AxisSource::KeyOrMouseButton, "KeyOrMouseButton"},
                                                             {AxisSource::MouseMovement, "MouseMovement"}};
constexpr std::span<const EnumEntry<AxisSource>> EnumMembers(AxisSource) { return kAxisSourceNames; }

struct NamedAxis {
    std::string name;
    AxisSource source = AxisSource::KeyOrMouseButton;
    KeyCode negativeKey = KeyCode::None, positiveKey = KeyCode::None;
    KeyCode altNegativeKey = KeyCode::None, altPositiveKey = KeyCode::None;
    int mouseAxis = 0;  // 0 horizontal movement, 1 vertical movement, 2 wheel
    float gravity = 1000.f;
    float dead = 0.001f;
    float sensitivity = 1000.f;
    bool snap = false;
    bool invert = false;
};

// The frame's raw device values the axes read.
struct AxisInputs {
    const KeyStates& keys;
    Vec2 mouseDelta;
    Vec2 scrollDelta;
};

class NamedAxes {
public:
    NamedAxes();  // the desktop presets

    // Replaces every entry (values start at 0).
    void SetEntries(std::vector<NamedAxis> entries);
    const std::vector<NamedAxis>& Entries() const { return entries_; }
    static std::vector<NamedAxis> DesktopPresets();
    // A button entry: held while `key` or `alt` is.
    static NamedAxis KeyButton(const char* name, KeyCode key, KeyCode alt = KeyCode::None);

    // Moves the smoothed values on by one frame of `dt` unscaled seconds.
    void Advance(const AxisInputs& in, float dt);

    bool Has(std::string_view name) const;
    float GetAxis(std::string_view name) const;     // smoothed
    float GetAxisRaw(std::string_view name) const;  // -1, 0 or 1 for keys; unsmoothed
    bool GetButton(std::string_view name) const;    // a positive key is held
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // Settles every value at 0 (focus loss, a new scene of play).
    void ResetValues();

private:
    struct Live {
        float value = 0;
        float raw = 0;
        bool held = false, down = false, up = false;
    };
    template <class F>
    bool AnyEntry(std::string_view name, F&& test) const;
    void ReportUnknown(std::string_view name) const;

    std::vector<NamedAxis> entries_;
    std::vector<Live> live_;
    mutable std::vector<std::string> reported_;
};

}  // namespace engine
