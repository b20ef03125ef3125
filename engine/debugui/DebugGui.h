#pragma once
// Immediate-mode debug read-outs and controls for the current world, called from hooks every
// frame they should show:
//
//   if (DebugGui::Button({10, 10, 150, 30}, "Spawn car")) SpawnCar();
//   speed = DebugGui::HorizontalSlider({10, 50, 150, 20}, speed, 0, 100);
//
// Rectangles are pixels from the top-left of the screen (inside a window: from the window's
// top-left). Controls react to the mouse's left button (or the first finger) going down over
// them in this frame; a slider follows the held pointer; a text field takes typed text from
// the press that focused it until a newline, or a press elsewhere.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"

namespace engine::DebugGui {

void Box(const Rect& r, std::string_view text = {});
void Label(const Rect& r, std::string_view text);
bool Button(const Rect& r, std::string_view text);
float HorizontalSlider(const Rect& r, float value, float min, float max);
bool Toggle(const Rect& r, bool value, std::string_view text);
std::string TextField(const Rect& r, std::string_view text, int maxLength = -1);
// The index of the chosen caption; a press on another cell chooses it.
int SelectionGrid(const Rect& r, int selected, std::span<const std::string> texts, int columns);
// Draws a window and its contents (drawn by `contents` with rectangles inside the window).
Rect Window(int id, const Rect& r, const std::function<void(int id)>& contents, std::string_view title);

}  // namespace engine::DebugGui
