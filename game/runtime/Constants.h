#pragma once
// Names shared across the game: its scenes, loaded by the name of the member, in the order of
// the build list (content/Scenes/BuildList.json), and the menu's opening state.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

struct Constants {
    enum class Scenes : int32_t { Menu = 0, Game = 1, PerformanceDetecting = 2 };
    enum class MenuState : int32_t { None = 0, Levels = 1 };
};

inline constexpr engine::EnumEntry<Constants::Scenes> kScenesNames[] = {
    {Constants::Scenes::Menu, "Menu"},
    {Constants::Scenes::Game, "Game"},
    {Constants::Scenes::PerformanceDetecting, "PerformanceDetecting"}};
constexpr std::span<const engine::EnumEntry<Constants::Scenes>> EnumMembers(Constants::Scenes) { return kScenesNames; }

inline constexpr engine::EnumEntry<Constants::MenuState> kMenuStateNames[] = {{Constants::MenuState::None, "None"},
                                                                              {Constants::MenuState::Levels, "Levels"}};
constexpr std::span<const engine::EnumEntry<Constants::MenuState>> EnumMembers(Constants::MenuState) {
    return kMenuStateNames;
}

}  // namespace game
