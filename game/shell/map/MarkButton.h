#pragma once
// A clickable icon of the map: a tap that lands on it tells its map mark.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace game {

class MarkForMiniMap;

class MarkButton : public engine::Component {
public:
    engine::Ref<MarkForMiniMap> mark;

    void Init(MarkForMiniMap* owner) { mark.Reset(owner); }
    // The mark's own reaction to a tap.
    void OnMarkClick();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("mark", &MarkButton::mark);
    }
};

}  // namespace game
