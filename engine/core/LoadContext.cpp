/*
 * Formats and counts the errors of a content load, and looks up the objects its references name.
 */
#include "engine/core/LoadContext.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace engine {

std::string LoadContext::Where() const {
    std::string w;
    for (const auto& p : place) {
        // Indices attach without a dot: {"Car", "Wheels", "[2]"} becomes "Car.Wheels[2]". Later
        // entries must not be empty, since front() reads their first character.
        if (!w.empty() && p.front() != '[') w += '.';
        w += p;
    }
    return w;
}

void LoadContext::Error(const std::string& message) {
    ++errors;
    std::string where = Where();
    Log::Error("content: " + file + (where.empty() ? "" : ": " + where) + ": " + message);
}

SceneObject* LoadContext::FindObject(const std::string& reference) const {
    if (reference.empty()) return nullptr;
    if (reference.front() == '#') {
        auto it = ids.find(reference.substr(1));
        return it == ids.end() ? nullptr : it->second;
    }
    size_t slash = reference.find('/');
    std::string rootName = reference.substr(0, slash);
    for (SceneObject* r : roots) {
        if (r->Name() != rootName) continue;
        if (slash == std::string::npos) return r;
        // If the rest of the path is not found here, the search goes on, as another root may have
        // the same name.
        if (Transform* t = r->GetTransform().FindChild(reference.substr(slash + 1))) return &t->Owner();
    }
    return nullptr;
}

}  // namespace engine
