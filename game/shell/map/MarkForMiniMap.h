#pragma once
// A world object's icon on the map: a picture lying on the map layer over the object, moved
// with it each frame and grown with the zoom of the full map. While the object is farther from
// the map's target than the mini-map shows, an arrow at the edge of the visible circle points
// at it instead. Mission marks blink; the mission bus shows and hides them.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/PictureRenderer.h"
#include "engine/render/Sprite.h"

namespace game {

class MiniMap;

class MarkForMiniMap : public engine::Component {
public:
    // The mini-map's range less this is how far icons show before their arrow takes over.
    static constexpr float VisibleRangeMargin = 13.f;
    // Of the map camera's size, added to the icon's scale while the map is full screen.
    static constexpr float FullMapScalePerSize = 0.125f;

    engine::SpritePtr IconImage;
    engine::SpritePtr ArrowImage;
    bool RotateArrow = true;
    bool FullMapArrow = true;
    float NotFullMapVisibleRange = 0.f;
    engine::Color Color = engine::Color::white;
    float IconScale = 20.f;
    float ArrowScale = 90.f;
    // Height of the icon over the map: marks with more lie over those with less.
    float SortLayer = 0.f;

    engine::Ref<engine::SceneObject> drawedIcon;
    engine::Ref<engine::SceneObject> drawedArrow;
    engine::Ref<engine::PictureRenderer> iconRenderer;
    engine::Ref<engine::PictureRenderer> arrowRenderer;
    bool drawing = false;
    float iconY = 0.f;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Transform> parent;
    float visibleRange = 0.f;
    engine::Ref<MiniMap> miniMap;
    bool blinkIcon = false;
    float blinkTime = 0.5f;
    bool isBlinkVisible = false;
    float lastBlinkTime = 0.f;

    // Shows the icon (a blinking one flips once its blink time has passed since the last flip).
    void ShowIcon();
    void HideIcon();
    void RotateIcon(const engine::Vec3& euler);
    // Makes the icon, once.
    virtual void DrawIcon();
    // Nothing here; station marks answer taps.
    virtual void MarckOnClick() {}
    // The arrow at `position` when `draw` (the icon hidden), else the icon (the arrow hidden).
    void DrawArrow(const engine::Vec3& position, bool draw);
    // Where the arrow goes this frame, or false when the icon shows instead.
    bool ArrowPosition(engine::Vec3& position) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("IconImage", &MarkForMiniMap::IconImage);
        v.Field("ArrowImage", &MarkForMiniMap::ArrowImage);
        v.Field("RotateArrow", &MarkForMiniMap::RotateArrow);
        v.Field("FullMapArrow", &MarkForMiniMap::FullMapArrow);
        v.Field("NotFullMapVisibleRange", &MarkForMiniMap::NotFullMapVisibleRange);
        v.Field("Color", &MarkForMiniMap::Color);
        v.Field("IconScale", &MarkForMiniMap::IconScale);
        v.Field("ArrowScale", &MarkForMiniMap::ArrowScale);
        v.Field("SortLayer", &MarkForMiniMap::SortLayer);
        v.Field("blinkIcon", &MarkForMiniMap::blinkIcon);
        v.Field("blinkTime", &MarkForMiniMap::blinkTime);
    }

protected:
    // A picture object under the map's world rectangle, on the map layer.
    engine::SceneObject& MakePicture(const char* name, float xTurn, float scale, const engine::SpritePtr& picture,
                                     engine::Ref<engine::PictureRenderer>& renderer);

private:
    engine::Routine ArrowRoutine();
    void SetAlpha(float alpha);
    engine::RoutineHandle arrowRoutine{};
};

}  // namespace game
