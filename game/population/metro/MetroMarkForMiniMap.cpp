#include "game/population/metro/MetroMarkForMiniMap.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/population/metro/Metro.h"
#include "game/population/metro/MetroManager.h"
#include "game/population/metro/MetroPanel.h"
#include "game/shell/map/MarkButton.h"

ENGINE_REGISTER_COMPONENT(game::MetroMarkForMiniMap, "MetroMarkForMiniMap");

namespace game {

void MetroMarkForMiniMap::DrawIcon() {
    const bool made = drawedIcon.Get() != nullptr;
    MarkForMiniMap::DrawIcon();
    engine::SceneObject* icon = drawedIcon.Get();
    if (made || !icon) return;
    // The picture is a unit square in the icon's own axes.
    auto* box = icon->AddComponent<engine::BoxCollider>();
    box->SetSize({2.f, 2.f, 0.01f});
    icon->AddComponent<MarkButton>()->Init(this);
}

void MetroMarkForMiniMap::MarckOnClick() {
    MetroManager* manager = MetroManager::InstanceOrNull();
    MetroPanel* panel = MetroPanel::Instance();
    Metro* station = MainMetro.Live();
    // Only on the open panel: a tap during the entry cutscene must not start a ride.
    if (!manager || !manager->InMetro || !station || !panel || !panel->IsShown()) return;
    if (manager->TerminusMetro.Get() == station) {
        manager->TakeTheSubway();
        return;
    }
    manager->SetTerminus(station);
    panel->UpdateMarks();
}

void MetroMarkForMiniMap::SetIconColor(const engine::Color& color) {
    // Kept as the mark's colour too: an icon drawn later takes it.
    Color = color;
    if (engine::PictureRenderer* icon = iconRenderer.Get()) icon->Tint = color;
}

engine::Color MetroMarkForMiniMap::IconColor() const {
    const engine::PictureRenderer* icon = iconRenderer.Get();
    return icon ? icon->Tint : Color;
}

void MetroMarkForMiniMap::SetNormalSprite(const engine::SpritePtr&) {
    if (engine::PictureRenderer* icon = iconRenderer.Get()) icon->Picture = IconImage;
    if (const MetroPanel* panel = MetroPanel::Instance()) IconScale = panel->NormalScale;
    DisableSelected();
}

void MetroMarkForMiniMap::SetMetroSprite(const engine::SpritePtr& sprite) {
    if (engine::PictureRenderer* icon = iconRenderer.Get()) icon->Picture = sprite;
}

}  // namespace game
