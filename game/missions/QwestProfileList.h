#pragma once
// The save-store keys of the missions' progress: the member names are the keys.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"

namespace game {

enum class QwestProfileList : int32_t {
    QwestStatus = 0,
    QwestArrow = 1,
};

inline constexpr engine::EnumEntry<QwestProfileList> kQwestProfileListNames[] = {
    {QwestProfileList::QwestStatus, "QwestStatus"},
    {QwestProfileList::QwestArrow, "QwestArrow"},
};
constexpr std::span<const engine::EnumEntry<QwestProfileList>> EnumMembers(QwestProfileList) {
    return kQwestProfileListNames;
}

}  // namespace game
