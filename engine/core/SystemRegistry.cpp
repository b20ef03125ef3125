/*
 * Collects system factories and hands them out sorted.
 */
#include "engine/core/SystemRegistry.h"

#include <algorithm>

namespace engine {

namespace {
// Built on the first call, so registrations made while other files' statics are being initialized
// find the list ready.
std::vector<SystemFactory>& Factories() {
    static std::vector<SystemFactory> factories;
    return factories;
}
}  // namespace

namespace detail {
void RegisterSystemFactory(SystemFactory factory) { Factories().push_back(factory); }
}  // namespace detail

std::vector<SystemFactory> RegisteredSystems() {
    std::vector<SystemFactory> out = Factories();
    std::stable_sort(out.begin(), out.end(), [](const SystemFactory& a, const SystemFactory& b) { return a.order < b.order; });
    return out;
}

}  // namespace engine
