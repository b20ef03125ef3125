/*
 * Keeps the table of ground kinds that paths weigh. The constructor sets the built-in entries,
 * LoadFile lays the content file's entries over the remaining slots, and IndexOf searches the
 * result by name. LoadFile changes the table in place and never clears it, so slots the file does
 * not mention keep what they had.
 */
#include "engine/navigation/NavMeshAreas.h"

#include <cmath>

#include "engine/content/ContentLoader.h"
#include "engine/core/JsonText.h"
#include "engine/platform/Files.h"

namespace engine {

NavMeshAreas::NavMeshAreas() {
    costs.fill(1.f);
    names[kNavAreaWalkable] = "Walkable";
    names[kNavAreaNotWalkable] = "Not Walkable";
    names[kNavAreaJump] = "Jump";
    costs[kNavAreaJump] = 2.f;
}

int NavMeshAreas::IndexOf(std::string_view name) const {
    // Unused slots hold empty names, so an empty query would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kNavAreaCount; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

void NavMeshAreas::LoadFile() {
    const std::string path = Files::DataPath() + "/Navigation/Areas.json";
    if (!Files::Exists(path)) return;
    auto doc = ReadContentJson(path);
    if (!doc) return;
    LoadContext ctx;
    ctx.file = path;
    auto areas = doc->find("areas");
    if (!doc->is_object() || areas == doc->end() || !areas->is_array()) {
        ctx.Error("expected { \"areas\": [ ... ] }");
        return;
    }
    LoadContext::Scope s(ctx, "areas");
    for (size_t i = 0; i < areas->size(); ++i) {
        LoadContext::Scope e(ctx, "[" + std::to_string(i) + "]");
        const Json& a = (*areas)[i];
        if (!a.is_object() || !a.value("name", Json()).is_string() || !a.value("index", Json()).is_number_integer()) {
            ctx.Error("an area needs a string \"name\" and an integer \"index\"");
            continue;
        }
        const Json& indexValue = a["index"];
        // An unsigned value too large for int64_t is pinned to INT64_MAX, so it fails the range
        // check below instead of wrapping round.
        const int64_t index = indexValue.is_number_unsigned() && indexValue.get<uint64_t>() > uint64_t(INT64_MAX)
                                  ? INT64_MAX
                                  : indexValue.get<int64_t>();
        // The built-in indexes 0 to 2 cannot be redefined. Two entries with the same index are
        // both accepted, and the later name wins.
        if (index <= kNavAreaJump || index >= kNavAreaCount) {
            ctx.Error("area index " + JsonExcerpt(indexValue) + " is outside 3..15");
            continue;
        }
        names[size_t(index)] = a["name"].get<std::string>();
        if (a.contains("cost")) {
            const Json& c = a["cost"];
            const std::optional<float> cost = c.is_number() ? FloatWithinRange(c.get<double>()) : std::nullopt;
            // The name is already stored here: a cost of 0.5 is logged, and the area keeps the
            // cost it had, 1 unless an earlier entry set one.
            if (cost && *cost >= 1.f) costs[size_t(index)] = *cost;
            else ctx.Error("an area's cost must be a number of 1 or more");
        }
    }
}

}  // namespace engine
