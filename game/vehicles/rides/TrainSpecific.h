#pragma once
// Marks the train: an object that carries it is the train.

#include "engine/core/Component.h"

namespace game {

class TrainSpecific : public engine::Component {
public:
    template <class V>
    static void DescribeFields(V&) {}
};

}  // namespace game
