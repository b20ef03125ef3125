#pragma once
// The game scene's navigation mesh, baked into the content so that the scene loads it rather
// than building it at every start. The bake is made from the scene as the engine loads it, so
// it is written after the scene's files (or checked against them).

#include <filesystem>

namespace citygen {

// The bake's path under the content folder; the scene's NavMeshBuilder names it.
inline constexpr const char* kNavigationBake = "Navigation/Game.nav";

// Loads the game scene from `content` and writes its navigation mesh's bake; with `check`,
// writes nothing and tells whether the bake on disk is the one the scene loads. False (with a
// line on stderr) when the scene has no mesh, the bake cannot be written, or it is out of date.
bool BakeNavigation(const std::filesystem::path& content, bool check);

}  // namespace citygen
