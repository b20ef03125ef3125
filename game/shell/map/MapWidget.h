#pragma once
// The map widget, as this game draws it: the map camera held over the map's target, looking
// straight down, drawn into a corner of the screen as the mini-map, or over the whole screen
// as the full map (at the full map's size, its steering by the map axes, with its touch panel
// shown: the long press, the taps and the pinch). A tap on the mini-map opens the full map;
// the full map's close button, or the phone, goes back.

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"

namespace game {

class MiniMap;

class MapWidget : public engine::Component {
public:
    engine::Ref<MiniMap> Map;
    // Shown while the map is full screen.
    engine::Ref<engine::SceneObject> FullMapPanel;
    // Where the mini-map is drawn, as a share of the screen.
    engine::Rect MiniMapRect{0.75f, 0.62f, 0.23f, 0.36f};
    // The camera's height over the map's target.
    float CameraHeight = 300.f;

    // Shows the full map (true) or the mini-map.
    void SetFullScreen(bool full);
    void ToggleFullScreen();
    void OpenFullMap() { SetFullScreen(true); }
    void CloseFullMap() { SetFullScreen(false); }

    void OnStart() override;
    void AfterFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Map", &MapWidget::Map);
        v.Field("FullMapPanel", &MapWidget::FullMapPanel);
        v.Field("MiniMapRect", &MapWidget::MiniMapRect);
        v.Field("CameraHeight", &MapWidget::CameraHeight);
        v.Method("ToggleFullScreen", &MapWidget::ToggleFullScreen);
        v.Method("OpenFullMap", &MapWidget::OpenFullMap);
        v.Method("CloseFullMap", &MapWidget::CloseFullMap);
    }

private:
    MiniMap* TheMap();
};

}  // namespace game
