#pragma once
// An immediate-mode drop-down list: a press on the button opens the list over it, the held
// pointer picks a row, and the release closes it.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"

namespace game {

class Popup {
public:
    using ListCallBack = std::function<void()>;
    static const size_t popupListHash;  // identifies the list control ("PopupList")

    // Draws the button `content`; while the list is open, the items as a one-column grid of
    // 20-unit rows starting at the button, with listEntry following the pointer. The release
    // after opening runs callBack, closes the list and returns true.
    static bool List(const engine::Rect& position, bool& showList, int& listEntry, std::string_view content,
                     std::span<const std::string> items, const ListCallBack& callBack);
};

}  // namespace game
