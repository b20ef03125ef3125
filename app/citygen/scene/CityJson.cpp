/*
 * Formats JSON in two passes: Plain copies the tree with whole floats turned into integers, then
 * Write prints the copy, going down a level only where a value is too wide for one line. The
 * numbers must be settled first, because Write measures the text it is about to print.
 */
#include "citygen/scene/CityJson.h"

#include <cmath>

namespace citygen {

namespace {

constexpr size_t kLineWidth = 120;

// Whole numbers read as whole numbers ("12", not "12.0").
Json Plain(const Json& j) {
    if (j.is_number_float()) {
        const double v = j.get<double>();
        // 12.0 becomes 12 and 12.5 stays. The bound keeps the cast within int64_t and also turns
        // away infinity, which equals its own floor; NaN fails the first test.
        if (v == std::floor(v) && std::fabs(v) < 1e15) return Json(int64_t(v));
        return j;
    }
    if (!j.is_structured()) return j;
    Json out = j.is_object() ? Json::object() : Json::array();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (j.is_object()) out[it.key()] = Plain(*it);
        else out.push_back(Plain(*it));
    }
    return out;
}

void Write(const Json& j, size_t indent, std::string& out) {
    std::string flat = j.dump();
    // The width counts the indent and the value but not the key or the comma: at indent 4 a value
    // of up to 116 characters stays flat.
    if (!j.is_structured() || j.empty() || indent + flat.size() <= kLineWidth) {
        out += flat;
        return;
    }
    const std::string pad(indent + 2, ' ');
    out += j.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += pad;
        if (j.is_object()) out += Json(it.key()).dump() + ": ";
        Write(*it, indent + 2, out);
    }
    out += "\n" + std::string(indent, ' ') + (j.is_object() ? "}" : "]");
}

}  // namespace

std::string FormatJson(const Json& j) {
    std::string out;
    Write(Plain(j), 0, out);
    out += "\n";
    return out;
}

}  // namespace citygen
