/*
 * Keeps the registry from content names to component types and fills the cast tables. Registration
 * stores pointers it does not own, which lookups by name hand out again. Cast targets get dense
 * numbers that index each type's offsets.
 */
#include "engine/core/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "engine/platform/Log.h"

namespace engine {

namespace {
// Built on the first call, so registrations made by static objects in other source files find it
// ready whatever their order.
std::map<std::string, ComponentType*, std::less<>>& Registry() {
    static std::map<std::string, ComponentType*, std::less<>> registry;
    return registry;
}
}  // namespace

namespace detail {
std::string ShortTypeName(const std::type_info& info) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : info.name();
    // "game::Rotator" has its last "::" at 4, so the text from 6 on, "Rotator", remains.
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

size_t NewCastTarget() {
    static size_t count = 0;
    return count++;
}

std::ptrdiff_t LearnCastOffset(const Component& c, size_t index, std::ptrdiff_t (*offset)(const Component&)) {
    std::vector<std::ptrdiff_t>& known = c.Type().castOffsets;
    // With 2 entries known, index 5 grows the table to 6; slots 2 to 4 stay unknown until asked
    // for.
    if (index >= known.size()) known.resize(index + 1, kCastUnknown);
    return known[index] = offset(c);
}

void RegisterComponentType(ComponentType& type) {
    auto [it, inserted] = Registry().emplace(type.name, &type);
    if (!inserted && it->second != &type) Log::Error("Component type name registered twice: " + type.name);
}
}  // namespace detail

const ComponentType* FindComponentType(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

std::vector<const ComponentType*> AllComponentTypes() {
    std::vector<const ComponentType*> out;
    for (auto& [n, t] : Registry()) out.push_back(t);
    return out;
}

}  // namespace engine
