#pragma once
// The 32 object layers, by number and by name, and which layers collide with which. Both
// come from the project's layer table: built in, then content/Layers.json (read by
// engine/content/LayerSettings.h whenever a world is made).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

namespace Layers {
constexpr int kCount = 32;
// -1 when no layer has that name.
int NameToLayer(std::string_view name);
// Empty for an unnamed layer.
const std::string& LayerToName(int layer);
void SetName(int layer, std::string name);
// Mask of the named layers; unknown names are ignored.
uint32_t GetMask(std::initializer_list<std::string_view> names);
constexpr uint32_t kAll = 0xFFFFFFFFu;

// Bit b of entry a is set when layers a and b collide; the table is symmetric. Every pair
// collides unless the project's table says otherwise. A world's physics starts from it.
using CollisionTable = std::array<uint32_t, kCount>;
const CollisionTable& DefaultCollisions();
void SetDefaultCollision(int layerA, int layerB, bool collide);
// Back to the built-in names, with every pair colliding.
void ResetToBuiltIn();
}  // namespace Layers

}  // namespace engine
