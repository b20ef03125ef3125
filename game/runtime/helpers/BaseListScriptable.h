#pragma once
// An authored list of records (the stat icons, for one), kept on a template or scene object
// and read by index. Its hooks do nothing.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace game {

template <class T>
class BaseListScriptable : public engine::Component {
public:
    std::vector<T> m_Details;

    T& operator[](size_t index) { return m_Details.at(index); }
    const T& operator[](size_t index) const { return m_Details.at(index); }
    int Count() const { return int(m_Details.size()); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("m_Details", &BaseListScriptable::m_Details);
    }
};

}  // namespace game
