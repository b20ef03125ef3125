#pragma once
// The kinds of screen marks the game knows: per kind its name, its picture, colour and size on
// screen, how far it is lifted off the target before projection and how near the hero may come
// before it hides. An authored list on a scene object, looked up by kind name.

#include <string>
#include <string_view>

#include "engine/core/MathFieldCodecs.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "game/runtime/helpers/BaseListScriptable.h"

namespace game {

struct MarkDetails {
    std::string markType;
    engine::SpritePtr icon;
    engine::Color color = engine::Color::white;
    // The mark's local scale.
    engine::Vec3 scale{1.f};
    // Added to the target's position, as (x, y, 0), before projection.
    engine::Vec2 offset{0.f};
    // The mark hides nearer than this; 0 or less never hides.
    float hideDistance = 0.f;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("markType", &MarkDetails::markType);
        v.Field("icon", &MarkDetails::icon);
        v.Field("color", &MarkDetails::color);
        v.Field("scale", &MarkDetails::scale);
        v.Field("offset", &MarkDetails::offset);
        v.Field("hideDistance", &MarkDetails::hideDistance);
    }
};

class MarkListBase : public BaseListScriptable<MarkDetails> {
public:
    // Position of the first entry whose kind is exactly `type`, or -1.
    int GetIndexByType(std::string_view type) const;
    // That entry, or null when the list has no such kind.
    const MarkDetails* GetMarkByType(std::string_view type) const;

    template <class V>
    static void DescribeFields(V& v) {
        BaseListScriptable<MarkDetails>::DescribeFields(v);
    }
};

}  // namespace game
