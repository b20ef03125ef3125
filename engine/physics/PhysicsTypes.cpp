/*
 * Converts body constraints between flag bits and JSON, and works out the value two touching
 * materials share. Read merges names and numbers into one bit set, and Write produces a form that
 * Read accepts.
 */
#include "engine/physics/PhysicsTypes.h"

#include <algorithm>

#include "engine/physics/PhysicsMaterial.h"

namespace engine {

bool FieldCodec<BodyConstraints>::Read(const Json& j, BodyConstraints& out, LoadContext& ctx) {
    auto one = [&](const Json& e, int32_t& bits) {
        if (e.is_number_integer()) {
            // 126 = 2 + 4 + 8 + 16 + 32 + 64, the six axis flags. Other bits are dropped without
            // an error: 131 (128 + 2 + 1) becomes 2.
            bits |= e.get<int32_t>() & 126;
            return true;
        }
        if (e.is_string()) {
            if (auto v = EnumParse<BodyConstraints>(e.get<std::string>())) {
                bits |= int32_t(*v);
                return true;
            }
            ctx.Error("unknown constraint \"" + e.get<std::string>() + "\"");
            return false;
        }
        ctx.Error("expected a constraint name or number, found " + JsonKindName(e));
        return false;
    };
    // Starting at 0 makes an empty list read as None. `out` is set only after every entry has been
    // read, so a failed read leaves it unchanged.
    int32_t bits = 0;
    if (j.is_array()) {
        for (const Json& e : j)
            if (!one(e, bits)) return false;
    } else if (!one(j, bits)) {
        return false;
    }
    out = BodyConstraints(bits);
    return true;
}

Json FieldCodec<BodyConstraints>::Write(BodyConstraints v) {
    if (const char* name = EnumName(v)) return name;
    // A mix without a name of its own is listed by axis: 18 gives FreezePositionX and
    // FreezeRotationX. Combined flags stay out of the loop, or 30 would list FreezePosition beside
    // its three axes.
    Json names = Json::array();
    for (BodyConstraints f : {BodyConstraints::FreezePositionX, BodyConstraints::FreezePositionY,
                              BodyConstraints::FreezePositionZ, BodyConstraints::FreezeRotationX,
                              BodyConstraints::FreezeRotationY, BodyConstraints::FreezeRotationZ})
        if (HasFlag(v, f)) names.push_back(EnumName(f));
    return names;
}

float CombineMaterialValues(float a, MaterialCombine modeA, float b, MaterialCombine modeB) {
    // The enum's numbers cannot serve as the rank, since Multiply is 1 and Minimum 2 but Multiply
    // must win. Ranks differ for each mode, so swapping the two surfaces gives the same result.
    auto rank = [](MaterialCombine m) {
        switch (m) {
            case MaterialCombine::Average: return 0;
            case MaterialCombine::Minimum: return 1;
            case MaterialCombine::Multiply: return 2;
            case MaterialCombine::Maximum: return 3;
        }
        return 0;
    };
    // For example, 0.6 with Average against 0.2 with Multiply uses Multiply and gives 0.12.
    MaterialCombine mode = rank(modeA) >= rank(modeB) ? modeA : modeB;
    switch (mode) {
        case MaterialCombine::Average: return (a + b) * 0.5f;
        case MaterialCombine::Minimum: return std::min(a, b);
        case MaterialCombine::Multiply: return a * b;
        case MaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
