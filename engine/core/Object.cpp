/*
 * Gives each object a table slot while it lives and moves the slot's generation on when it dies,
 * so an id taken earlier stops resolving even after the slot is handed out again.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() {
    detail::ObjectTable& t = detail::Objects();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = ObjectId{index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    detail::ObjectTable& t = detail::Objects();
    detail::ObjectSlot& s = t.slots[id_.index];
    s.object = nullptr;
    ++s.generation;
    t.freeList.push_back(id_.index);
    --t.live;
}

size_t Object::LiveCount() { return detail::Objects().live; }

}  // namespace engine
