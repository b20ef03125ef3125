/*
 * Draws a button and, while the caller's showList flag is set, a list over it. All state between
 * calls lives with the caller in showList and listEntry, so List has to be called on every pass
 * for the list to stay up and for the release to be noticed.
 */
#include "game/camera/tools/Popup.h"

#include "engine/core/World.h"
#include "engine/debugui/DebugGui.h"
#include "engine/debugui/DebugLayer.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"

namespace game {

const size_t Popup::popupListHash = std::hash<std::string_view>{}("PopupList");

namespace {

// The pointer in the coordinates of the window being drawn (top-left origin).
engine::Vec2 PointerInWindow() {
    const engine::Vec2 m = engine::Input::MousePosition();
    // Flips the vertical axis: on a screen 1080 high, a pointer at 1000 is 80 from the top.
    engine::Vec2 at{m.x, float(engine::Device().screenHeight) - m.y};
    for (const auto& w : engine::DebugLayer::Of(engine::World::Current()).windows) at -= w.second;
    return at;
}

}  // namespace

bool Popup::List(const engine::Rect& position, bool& showList, int& listEntry, std::string_view content,
                 std::span<const std::string> items, const ListCallBack& callBack) {
    if (engine::DebugGui::Button(position, content)) showList = true;
    if (!showList) return false;

    constexpr float kRow = 20.0f;
    const engine::Rect list{position.x, position.y, position.width, kRow * float(items.size())};
    const engine::Vec2 at = PointerInWindow();
    if (engine::Input::GetMouseButton(0) && list.Contains(at) && !items.empty()) {
        // A pointer 45 units below the list's top gives 2.25, hence row 2.
        const int row = int((at.y - list.y) / kRow);
        if (row >= 0 && row < int(items.size())) listEntry = row;
    }
    listEntry = engine::DebugGui::SelectionGrid(list, listEntry, items, 1);

    // A release anywhere closes the list, also outside it, and listEntry then keeps its last row.
    // The callback runs first, so it already sees the final choice.
    if (engine::Input::GetMouseButtonUp(0)) {
        if (callBack) callBack();
        showList = false;
        return true;
    }
    return false;
}

}  // namespace game
