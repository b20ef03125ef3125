#pragma once
// Builds scene objects from the project's JSON content format:
//
//   { "objects": [ {
//       "name": "Car", "id": "car", "active": true, "tag": "Untagged", "layer": "Default",
//       "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "template": "Cars/Sedan",                       // optional: start from a template copy
//       "components": [ { "type": "Rotator", "enabled": true, "fields": { "Speed": 90 } } ],
//       "children": [ ... ] } ] }
//
// References inside fields are "#id" or a path from a root of the file. Anything unknown or
// of the wrong kind is logged with the file and place and keeps the field's default.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"

namespace engine {

class World;
class Scene;
class SceneObject;

// Builds every object of `objects` (an array) as roots of `scene` (or as templates), resolves
// references, and returns the roots. Hooks do not run; the caller wakes the trees.
std::vector<SceneObject*> BuildObjects(World& world, const Json& objects, Scene* scene, bool asTemplates,
                                       LoadContext& ctx);

// A name that may be joined to a content folder: not empty, no "..", not absolute.
inline bool IsContentName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/';
}

// Parses a content file; logs and returns nullopt on a missing or malformed file.
std::optional<Json> ReadContentJson(const std::string& path);

}  // namespace engine
