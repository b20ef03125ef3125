/*
 * Keeps two maps over the same SaveType objects, one by full name and one by C++ type; Add fills
 * them and the two Find forms search them. The maps hold plain pointers, so a registered type must
 * outlive its lookups.
 */
#include "game/runtime/SaveTypes.h"

#include <string>
#include <unordered_map>

#include "engine/platform/Log.h"
#include "game/runtime/SaveCodec.h"

namespace game {
namespace {

// With is_transparent, find can take a string_view without building a std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

std::unordered_map<std::string, const SaveType*, NameHash, std::equal_to<>>& ByName() {
    // A function-local static is ready on first use, even when another source file registers a
    // type during static initialization.
    static std::unordered_map<std::string, const SaveType*, NameHash, std::equal_to<>> types;
    return types;
}

std::unordered_map<std::type_index, const SaveType*>& ByType() {
    static std::unordered_map<std::type_index, const SaveType*> types;
    return types;
}

// The built-in kinds and their arrays.
template <class... T>
bool NameBuiltins() {
    ((SaveTypeOf<T>(), SaveTypeOf<std::vector<T>>()), ...);
    return true;
}
const bool kBuiltinsNamed = NameBuiltins<bool, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                                         uint64_t, float, double, std::string>();

}  // namespace

const SaveType* SaveTypes::Find(std::string_view fullName) {
    auto it = ByName().find(fullName);
    return it == ByName().end() ? nullptr : it->second;
}

const SaveType* SaveTypes::Find(std::type_index type) {
    auto it = ByType().find(type);
    return it == ByType().end() ? nullptr : it->second;
}

void SaveTypes::Add(SaveType& type) {
    auto [it, added] = ByName().emplace(type.name, &type);
    // Adding the same object again passes this test, and the emplace below then leaves its
    // existing entry alone.
    if (!added && it->second != &type) {
        engine::Log::Error("Save format: the type name \"" + type.name + "\" is registered twice; the second is ignored");
        return;
    }
    ByType().emplace(type.type, &type);
}

}  // namespace game
