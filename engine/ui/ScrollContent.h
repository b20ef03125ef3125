#pragma once
// A scroll list: dragging inside the viewport moves the content (a child of the viewport)
// along the allowed axes, the mouse wheel scrolls it, and with inertia it glides on after a
// drag, slowing by `DecelerationRate` per second (unscaled time). `Clamped` and `Elastic`
// content stays over the viewport (elastic content is clamped the same way); `Unrestricted`
// content moves freely. The normalized position is 0..1 of the content's overhang: x from
// the left edge, y from the bottom edge.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/EventList.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectLayout.h"

namespace engine {

enum class ScrollMovement : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };
inline constexpr EnumEntry<ScrollMovement> kScrollMovementNames[] = {{ScrollMovement::Unrestricted, "Unrestricted"},
                                                                     {ScrollMovement::Elastic, "Elastic"},
                                                                     {ScrollMovement::Clamped, "Clamped"}};
constexpr std::span<const EnumEntry<ScrollMovement>> EnumMembers(ScrollMovement) { return kScrollMovementNames; }

class ScrollContent : public Component,
                      public DragCandidateHandler,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler,
                      public ScrollHandler {
public:
    Ref<RectLayout> Content;
    Ref<RectLayout> Viewport;  // none: the scroll list's own rectangle
    bool Horizontal = true;
    bool Vertical = true;
    ScrollMovement Movement = ScrollMovement::Elastic;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    float ScrollSensitivity = 1.f;

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vec2(0.f); }
    bool IsDragging() const { return dragging_; }
    EventList<Vec2>& OnValueChanged() { return onValueChanged_; }

    void OnDragCandidate(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void OnScroll(PointerEvent& e) override;
    void AfterFrame() override;
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Content", &ScrollContent::Content);
        v.Field("Viewport", &ScrollContent::Viewport);
        v.Field("Horizontal", &ScrollContent::Horizontal);
        v.Field("Vertical", &ScrollContent::Vertical);
        v.Field("MovementType", &ScrollContent::Movement);
        v.Field("Inertia", &ScrollContent::Inertia);
        v.Field("DecelerationRate", &ScrollContent::DecelerationRate);
        v.Field("ScrollSensitivity", &ScrollContent::ScrollSensitivity);
        v.Field("OnValueChanged", &ScrollContent::onValueChanged_);
    }

private:
    struct Span2 {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    RectLayout* ViewRect() const;
    // The content's box and the viewport's box, both in the viewport's space.
    bool Boxes(Span2& content, Span2& view);
    // Moves the content to `position` (its anchored position), kept in bounds unless free.
    void MoveContent(Vec2 position);
    // The shift that brings the content back over the viewport.
    Vec2 BoundsOffset();

    Vec2 pointerStart_{0.f};
    Vec2 contentStart_{0.f};
    Vec2 velocity_{0.f};
    Vec2 lastPosition_{0.f};
    bool dragging_ = false;
    EventList<Vec2> onValueChanged_;
};

}  // namespace engine
