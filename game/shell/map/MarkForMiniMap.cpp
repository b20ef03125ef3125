/*
 * Draws an object's icon on the map and swaps it for an edge arrow when the object is out of
 * range. OnCreate takes the map's measures and makes the icon, OnFrame moves and scales it, and a
 * routine decides at the end of each frame which of the two pictures is enabled. The drawing flag
 * gates both the frame update and the arrow. The pictures live under the map's world rectangle, so
 * this component has to hide and destroy them itself.
 */
#include "game/shell/map/MarkForMiniMap.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/shell/MiniMap.h"

ENGINE_REGISTER_COMPONENT(game::MarkForMiniMap, "MarkForMiniMap");

namespace game {

using engine::Vec3;

void MarkForMiniMap::OnCreate() {
    MiniMap* map = MiniMap::Instance();
    miniMap.Reset(map);
    engine::RectLayout* world = map ? map->WorldSpace.Get() : nullptr;
    // Without a map, parent stays unset, and that is what later stops DrawIcon and DrawArrow from
    // making pictures.
    if (!world) {
        engine::Log::Warning("MarkForMiniMap: no map for the mark of \"" + Owner().Name() + "\"");
        return;
    }
    parent.Reset(&world->GetTransform());
    // A mini-map size of 100 gives a visible range of 87.
    visibleRange = map->MiniMapOrthographicSize - VisibleRangeMargin;
    // A SortLayer of 2 over a world rectangle at height 5 gives 8; the extra 1 keeps a mark with
    // SortLayer 0 above the rectangle.
    iconY = SortLayer + world->GetTransform().Position().y + 1.f;
    DrawIcon();
}

engine::SceneObject& MarkForMiniMap::MakePicture(const char* name, float xTurn, float scale, const engine::SpritePtr& picture,
                                                 engine::Ref<engine::PictureRenderer>& renderer) {
    engine::SceneObject& o = Owner().GetWorld().CreateObject(name, parent ? parent->Owner().GetScene() : nullptr);
    engine::Transform& t = o.GetTransform();
    if (engine::Transform* under = parent.Get()) t.SetParent(under, false);
    const Vec3 at = GetTransform().Position();
    // Placed after parenting, so that joining the map's hierarchy does not shift the picture away
    // from the object.
    t.SetPosition({at.x, iconY, at.z});
    t.SetEulerAngles({xTurn, 0.f, 0.f});
    t.SetLocalScale(Vec3(scale));
    // A negative layer number leaves the new object on its default layer.
    if (MiniMap::miniMapLayerNumber >= 0) o.SetLayer(MiniMap::miniMapLayerNumber);
    auto* pictureRenderer = o.AddComponent<engine::PictureRenderer>();
    pictureRenderer->Picture = picture;
    pictureRenderer->Tint = Color;
    renderer.Reset(pictureRenderer);
    return o;
}

void MarkForMiniMap::DrawIcon() {
    if (drawedIcon || !parent) return;
    drawedIcon.Reset(&MakePicture("MapIcon", 90.f, IconScale, IconImage, iconRenderer));
    drawing = true;
}

void MarkForMiniMap::OnEnable() {
    // Without an arrow image no routine runs, so nothing here swaps the icon for an arrow.
    if (ArrowImage) arrowRoutine = StartRoutine(ArrowRoutine());
    ShowIcon();
}

void MarkForMiniMap::OnDisable() {
    // Disabling this object does not reach pictures that lie under the map, so they are made
    // transparent explicitly.
    HideIcon();
    if (arrowRoutine) StopRoutine(arrowRoutine);
    arrowRoutine = {};
}

void MarkForMiniMap::OnFrame() {
    if (!drawing) return;
    engine::SceneObject* icon = drawedIcon.Get();
    if (!icon) return;
    const Vec3 at = GetTransform().Position();
    icon->GetTransform().SetPosition({at.x, iconY, at.z});
    const MiniMap* map = miniMap.Get();
    const engine::Camera* camera = map ? map->MiniMapCamera.Get() : nullptr;
    float scale = IconScale;
    // An IconScale of 20 with a camera size of 200 gives 20 + 200 * 0.125 = 45, so the icon grows
    // as the view widens.
    if (map && map->IsFullScreen && camera) scale += camera->OrthographicSize * FullMapScalePerSize;
    icon->GetTransform().SetLocalScale(Vec3(scale));
}

void MarkForMiniMap::OnDestroy() {
    // The icon and the arrow lie under the map, not under this object: they go with it.
    for (engine::Ref<engine::SceneObject>* made : {&drawedIcon, &drawedArrow})
        if (engine::SceneObject* o = made->Get()) o->GetWorld().Destroy(o);
    drawedIcon.Reset();
    drawedArrow.Reset();
}

bool MarkForMiniMap::ArrowPosition(Vec3& position) const {
    const MiniMap* map = miniMap.Get();
    const engine::SceneObject* followed = map ? map->Target.Get() : nullptr;
    if (!followed) return false;
    const Vec3 t = followed->GetTransform().Position(), o = GetTransform().Position();
    // Both points are put at icon height, so the distance is measured flat and a difference in
    // altitude does not count.
    const Vec3 from{t.x, iconY, t.z}, to{o.x, iconY, o.z};
    const float d = glm::distance(from, to);
    // An object exactly at the range still shows its icon. Beyond it, an arrow needs the mini-map
    // view and either FullMapArrow or a distance below NotFullMapVisibleRange.
    if (!(d > visibleRange) || map->IsFullScreen || !(FullMapArrow || d < NotFullMapVisibleRange)) return false;
    // With a range of 87, a target at x 0 and the object at x 174, the factor is 0.5 and the arrow
    // lands at x 87, on the edge of the circle.
    position = from + (to - from) * (visibleRange / d);
    return true;
}

engine::Routine MarkForMiniMap::ArrowRoutine() {
    for (;;) {
        // Waiting at the top of the loop means that the continue below still gives up the frame
        // instead of spinning.
        co_await engine::EndOfFrame{};
        const MiniMap* map = miniMap.Get();
        target.Reset(map ? map->Target.Get() : nullptr);
        if (!target) continue;
        Vec3 position(0.f);
        const bool draw = ArrowPosition(position);
        DrawArrow(position, draw);
    }
}

void MarkForMiniMap::DrawArrow(const Vec3& position, bool draw) {
    if (!drawing) return;
    // The first call makes the arrow even when draw is false; the renderer switch below then keeps
    // it unseen.
    if (!drawedArrow) {
        if (!parent) return;
        drawedArrow.Reset(&MakePicture("ArrowIcon", -90.f, ArrowScale, ArrowImage, arrowRenderer));
    }
    if (draw) {
        engine::Transform& arrow = drawedArrow->GetTransform();
        arrow.SetPosition({position.x, iconY, position.z});
        if (RotateArrow) {
            arrow.LookAt(GetTransform().Position());
            const Vec3 euler = arrow.EulerAngles();
            // LookAt also tilts the arrow towards the object's height. Replacing the pitch with 90
            // lays the picture flat and keeps the heading.
            arrow.SetEulerAngles({90.f, euler.y, euler.z});
        }
    }
    if (engine::PictureRenderer* r = arrowRenderer.Get()) r->SetEnabled(draw);
    if (engine::PictureRenderer* r = iconRenderer.Get()) r->SetEnabled(!draw);
}

void MarkForMiniMap::SetAlpha(float alpha) {
    // Either renderer may be absent, since the arrow is made later than the icon.
    for (engine::PictureRenderer* r : {iconRenderer.Get(), arrowRenderer.Get()})
        if (r) r->Tint.a = alpha;
}

void MarkForMiniMap::ShowIcon() {
    if (blinkIcon) {
        const float now = float(engine::Time::GameTime());
        // The flip happens only inside a call, so blinking needs repeated calls. With a blinkTime
        // of 0.5 and the last flip at 10.0, a call at 10.4 changes nothing and one at 10.6 flips.
        if (now - lastBlinkTime >= blinkTime) {
            isBlinkVisible = !isBlinkVisible;
            lastBlinkTime = now;
        }
        drawing = isBlinkVisible;
        if (engine::SceneObject* icon = drawedIcon.Get()) icon->SetActive(isBlinkVisible);
    } else {
        drawing = true;
    }
    SetAlpha(1.f);
}

void MarkForMiniMap::HideIcon() {
    drawing = false;
    SetAlpha(0.f);
}

void MarkForMiniMap::RotateIcon(const Vec3& euler) {
    if (!drawedIcon) DrawIcon();
    // Only the y angle is used, and it becomes the local z turn: (0, 30, 0) gives (0, 180, 30).
    if (engine::SceneObject* icon = drawedIcon.Get()) icon->GetTransform().SetLocalEulerAngles({0.f, 180.f, euler.y});
}

}  // namespace game
