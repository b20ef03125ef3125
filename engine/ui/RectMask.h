#pragma once
// Clips its subtree to its own rectangle: pointers outside it do not reach the elements
// below (a scroll list's viewport).

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
public:
    // Out of line, so that any use of the type links its file and registration.
    ~RectMask() override;
};

}  // namespace engine
