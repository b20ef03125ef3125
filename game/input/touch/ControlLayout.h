#pragma once
// A touch control's entry in a touch layout (Config/MobileLayouts/<Layout>Layout), written and
// read over the control's own field declaration (DescribeFields), so that each setting is
// named once: a setting goes under its field name, a two-number one as <Name>X and <Name>Y, a
// choice as its number, and the input group the control switches off under "InputGroup". A
// value the entry lacks leaves the control's own; one that does not convert, or a number that
// is not finite, is logged and the control's own stays.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Fields.h"
#include "engine/math/Vector.h"
#include "game/input/touch/BaseControl.h"
#include "game/runtime/SaveCodec.h"

namespace game {

// One walk over a control's fields that writes them into an entry or reads them from one.
class ControlLayoutFields : public engine::FieldVisitorBase {
public:
    // Writes into `out`.
    ControlLayoutFields(BaseControl& control, ControlValues& out) : control_(control), out_(&out) {}
    // Reads from `in`.
    ControlLayoutFields(BaseControl& control, const ControlValues& in) : control_(control), in_(&in) {}

    template <class C, class M>
    void Field(const char* name, M C::* member) {
        M& value = static_cast<C&>(control_).*member;
        const std::string key = LayoutKey(name);
        if constexpr (std::is_same_v<M, engine::Vec2>) {
            Value(key + "X", value.x);
            Value(key + "Y", value.y);
        } else {
            Value(key, value);
        }
    }

    // One value of the entry, under `key`: whole numbers and choices are stored as 32-bit
    // numbers.
    template <class T>
    void Value(const std::string& key, T& value) {
        if constexpr (std::is_enum_v<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>)) {
            if (out_) (*out_)[key] = BoxValue(int32_t(value));
            else value = T(ReadControlValue(*in_, key, int32_t(value)));
        } else {
            if (out_) (*out_)[key] = BoxValue(value);
            else value = ReadControlValue(*in_, key, value);
        }
    }

private:
    // The layout's name of a field: its own, but for the input group.
    static std::string LayoutKey(const char* field) {
        return std::string_view(field) == "DisableInputGroup" ? "InputGroup" : field;
    }

    BaseControl& control_;
    ControlValues* out_ = nullptr;
    const ControlValues* in_ = nullptr;
};

}  // namespace game
