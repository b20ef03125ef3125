#pragma once
// Building blocks of the panels the local stand-ins lay over the game (the ad screen, the
// device's alert): a laid-out element under a parent and a centred label that lets touches
// through.

#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace engine::service_panel {

inline SceneObject& Element(World& world, const char* name, SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 at) {
    SceneObject& o = world.CreateObject(name, parent.GetScene());
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    RectLayout* rect = o.AddComponent<RectLayout>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return o;
}

inline Text* Label(World& world, const char* name, SceneObject& parent, const std::string& text, Vec2 at, Vec2 size, int32_t fontSize, Color colour) {
    SceneObject& o = Element(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
    Text* t = o.AddComponent<Text>();
    t->SetText(text);
    t->FontSize = fontSize;
    t->Alignment = BoxAnchor::MiddleCenter;
    t->SetColor(colour);
    t->CatchesPointers = false;
    return t;
}

}  // namespace engine::service_panel
