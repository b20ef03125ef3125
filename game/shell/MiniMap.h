#pragma once
// The game's own layer of the map, under the widget that shows the mini-map in a corner and
// the full-screen map: the orthographic map camera, the plane under the city it looks down on,
// the object the map is about (the hero or what he drives), the mark the player places by a
// long press, and taps on the clickable marks. This game has no picture of the city, so the map
// camera sees the city's own layers beside the map layer; the plane lies under the city.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace game {

class MiniMap : public engine::Component {
public:
    // The layer the map's plane and icons are on, looked up by name on the first map made.
    static inline int32_t miniMapLayerNumber = -1;
    static constexpr const char* MiniMapLayerName = "MiniMap";

    // The object the map is about.
    engine::Ref<engine::SceneObject> Target;
    engine::Ref<engine::SceneObject> GameCamera;
    engine::Ref<engine::Camera> MiniMapCamera;
    // The map's world rectangle: its size in world units and its position.
    engine::Ref<engine::RectLayout> WorldSpace;
    engine::Ref<engine::Image> PlayerIcon;
    engine::Ref<engine::Image> VisibleAreaImage;
    std::string MapPlaneShader = "Standard";
    float MiniMapOrthographicSize = 120.f;
    float FullMapOrthographicSize = 550.f;
    float ScrollSpeed = 2.f;
    float ZoomSpeed = 10.f;
    float MinOrthographicSize = 250.f;
    float MaxOrthographicSize = 1600.f;
    // The mark the player placed, or none.
    engine::Ref<engine::Transform> UserMark;
    engine::Ref<engine::SceneObject> PlayerMark;
    std::string MapTexture;
    engine::Vec2 MapTextureResolution{1024.f, 1024.f};
    bool IsFullScreen = false;
    engine::Color tintColor{1.f, 1.f, 1.f, 0.9f};
    engine::Color specularColor{1.f, 1.f, 1.f, 0.9f};
    engine::Color emessiveColor{0.f, 0.f, 0.f, 0.9f};

    // The registered map, else the first one in the loaded scenes; null without.
    static MiniMap* Instance();

    // Grows the map to the full screen (with the medium rectangle "map_mrec") or shrinks it
    // back to the mini-map (with the interstitial "Inter_Map_Close" while its switch is on);
    // the phone's map button switches it.
    void ToggleSize();
    void SetTarget(engine::SceneObject* target) { Target.Reset(target); }
    // Back to the hero (when he leaves a vehicle).
    void ResetTarget();
    // Moves the user mark to the ground under the map point `offset` from the map camera.
    void LocateUserMark(const engine::Vec3& offset);
    // A tap at the map point `offset`: a clickable mark under it hears it.
    void MarkOnClick(const engine::Vec3& offset);
    // The widget's full-map steering by the virtual axes "Horizontal_Map", "Vertical_Map" and
    // "MapZoom" (the game itself never calls it).
    void FullMapControll();
    // The plane under the city, once built.
    engine::SceneObject* MapPlane() const { return plane.Get(); }

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Target", &MiniMap::Target);
        v.Field("GameCamera", &MiniMap::GameCamera);
        v.Field("MiniMapCamera", &MiniMap::MiniMapCamera);
        v.Field("WorldSpace", &MiniMap::WorldSpace);
        v.Field("PlayerIcon", &MiniMap::PlayerIcon);
        v.Field("VisibleAreaImage", &MiniMap::VisibleAreaImage);
        v.Field("MapPlaneShader", &MiniMap::MapPlaneShader);
        v.Field("MiniMapOrthographicSize", &MiniMap::MiniMapOrthographicSize);
        v.Field("FullMapOrthographicSize", &MiniMap::FullMapOrthographicSize);
        v.Field("ScrollSpeed", &MiniMap::ScrollSpeed);
        v.Field("ZoomSpeed", &MiniMap::ZoomSpeed);
        v.Field("MinOrthographicSize", &MiniMap::MinOrthographicSize);
        v.Field("MaxOrthographicSize", &MiniMap::MaxOrthographicSize);
        v.Field("UserMark", &MiniMap::UserMark);
        v.Field("PlayerMark", &MiniMap::PlayerMark);
        v.Field("MapTexture", &MiniMap::MapTexture);
        v.Field("MapTextureResolution", &MiniMap::MapTextureResolution);
        v.Field("IsFullScreen", &MiniMap::IsFullScreen);
        v.Field("tintColor", &MiniMap::tintColor);
        v.Field("specularColor", &MiniMap::specularColor);
        v.Field("emessiveColor", &MiniMap::emessiveColor);
    }

private:
    void BuildMapPlane();
    // What lies under the map point `offset`, down from the map camera.
    bool RayDown(const engine::Vec3& offset, engine::Collider*& collider, engine::Vec3& point) const;

    static inline engine::Ref<MiniMap> instance;
    engine::Ref<engine::SceneObject> plane;
};

}  // namespace game
