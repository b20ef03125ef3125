/*
 * Keeps a process-wide table from type name to behaviour type, filled by registration and searched
 * by name; it stores pointers, so a registered type must outlive its use.
 */
#include "engine/animation/StateBehaviour.h"

#include <map>

#include "engine/platform/Log.h"

namespace engine {

namespace {
std::map<std::string, StateBehaviourType*, std::less<>>& Registry() {
    // Built on first call, so registration works even during static initialisation.
    static std::map<std::string, StateBehaviourType*, std::less<>> registry;
    return registry;
}
}  // namespace

namespace detail {
void RegisterStateBehaviourType(StateBehaviourType& type) {
    // emplace keeps the first entry under a name.
    auto [it, inserted] = Registry().emplace(type.name, &type);
    if (!inserted && it->second != &type) Log::Error("State behaviour type name registered twice: " + type.name);
}
}  // namespace detail

const StateBehaviourType* FindStateBehaviourType(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

}  // namespace engine
