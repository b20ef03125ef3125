#pragma once
// State shared while a content file is read: where we are (for log lines), the objects it
// declared by id, and references waiting until every object of the file exists.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;

struct LoadContext {
    std::string file;
    std::vector<std::string> place;  // e.g. {"Car", "Rotator", "Speed"}
    std::unordered_map<std::string, SceneObject*> ids;
    std::vector<SceneObject*> roots;
    std::vector<std::function<void(LoadContext&)>> pending;  // run once all objects exist
    int errors = 0;

    std::string Where() const;
    void Error(const std::string& message);
    // Resolves "#id", or a slash path whose first segment names a root of this file.
    SceneObject* FindObject(const std::string& reference) const;

    struct Scope {
        LoadContext& c;
        Scope(LoadContext& ctx, std::string name) : c(ctx) { c.place.push_back(std::move(name)); }
        ~Scope() { c.place.pop_back(); }
    };
};

// Old object -> its copy, for remapping references inside a template copy.
struct RemapTable {
    std::unordered_map<uint32_t, Object*> map;  // by ObjectId::index of the original
    std::unordered_map<uint32_t, uint32_t> generations;
    void Add(const Object& from, Object& to) {
        map[from.Id().index] = &to;
        generations[from.Id().index] = from.Id().generation;
    }
    Object* Find(ObjectId id) const {
        auto it = map.find(id.index);
        if (it == map.end() || generations.at(id.index) != id.generation) return nullptr;
        return it->second;
    }
};

}  // namespace engine
