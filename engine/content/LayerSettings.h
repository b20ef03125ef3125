#pragma once
// The project's layer table from content/Layers.json: layer names beside the built-in ones,
// and the pairs of layers that never collide. Read whenever a world is made, so that its
// physics starts from the table; without the file the built-in table holds.
//
//   { "layers": [ { "index": 8, "name": "Terrain" } ],
//     "ignoreCollisions": [ ["Water", "Terrain"] ] }
//
// A bad entry (an index outside 0..31, a name another layer has, an unknown layer in a pair)
// is logged with its place and skipped; the rest of the file holds.

#include "engine/core/EngineSystem.h"

namespace engine {

class World;

void LoadLayerSettings();

// Reads the table as a world is made, as the first of its engine systems, so that the
// physics made after it starts from the project's collisions.
class LayerSettings final : public EngineSystem {
public:
    explicit LayerSettings(World&) { LoadLayerSettings(); }
    const char* SystemName() const override { return "layer settings"; }
};

}  // namespace engine
