#pragma once
// The general conversions between loosely typed values that configuration texts rely on:
// any number or numeric text to a float or an int (an int rounds to nearest, ties to even),
// a bool or "True"/"False" to a flag, anything to text. A failed conversion throws
// ConfigReadError.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/FieldCodec.h"

namespace game::ConfigConvert {

float ToFloat(const engine::Json& v);
int32_t ToInt(const engine::Json& v);
bool ToBool(const engine::Json& v);
// None for null.
std::optional<std::string> ToText(const engine::Json& v);
// A float as the configuration texts write it: 7 significant digits, ".0" added to whole
// numbers ("60.0", "0.03").
std::string FloatText(float f);

}  // namespace game::ConfigConvert
