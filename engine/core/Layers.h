#pragma once
// The 32 object layers, by number and by name. Names come from the project's layer table
// (built in, then content/Layers.json).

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
}  // namespace Layers

}  // namespace engine
