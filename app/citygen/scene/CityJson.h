#pragma once
// How the generator writes JSON: keys in the order they were set, and every array or object
// that fits on a line written on one line, so that a scene of a thousand objects stays a file
// a reviewer can read (one object per line) and a diff shows what moved.

#include <string>

#include <nlohmann/json.hpp>

namespace citygen {

using Json = nlohmann::ordered_json;

// The text of `j`, ending with a newline.
std::string FormatJson(const Json& j);

}  // namespace citygen
