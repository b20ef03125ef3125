/*
 * Looks kinds up by a linear, case-sensitive scan, so a repeated name yields its first entry; the
 * pointer returned refers into the list and must not outlive a change to it.
 */
#include "game/shell/marks/MarkListBase.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::MarkListBase, "MarkListBase");

namespace game {

int MarkListBase::GetIndexByType(std::string_view type) const {
    for (int i = 0; i < Count(); ++i)
        if (m_Details[size_t(i)].markType == type) return i;
    return -1;
}

const MarkDetails* MarkListBase::GetMarkByType(std::string_view type) const {
    const int index = GetIndexByType(type);
    return index < 0 ? nullptr : &m_Details[size_t(index)];
}

}  // namespace game
