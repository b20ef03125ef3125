#pragma once
// A test-build tool for the item catalogue: lists every item with its identifier, or empties
// the catalogue.

#include "engine/core/Component.h"

namespace game {

class TestItemSystem : public engine::Component {
public:
    bool ShowItems = false;
    bool ClearItems = false;

    // The catalogue's count, then "name {0} ID {1}" per item.
    void ShowAllItems();
    // Empties the catalogue and prints its count.
    void ClearAllItems();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ShowItems", &TestItemSystem::ShowItems);
        v.Field("ClearItems", &TestItemSystem::ClearItems);
        v.Method("ShowAllItems", &TestItemSystem::ShowAllItems);
        v.Method("ClearAllItems", &TestItemSystem::ClearAllItems);
    }
};

}  // namespace game
