/*
 * Stages a store item in the preview room and runs the camera glide and the background fade. Init
 * finds the helpers, gives the dummy the hero's body and subscribes to the shop's opening and
 * closing. ShowItem then places the dummy, sets the camera's target, removes the old model,
 * rebuilds PreviewLoadout and has StuffManager dress the dummy from it. OnFrame carries on from
 * there: needToMove drives the glide and, together with faded, the direction of the fade.
 */
#include "game/shell/preview/PreviewManager.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/camera/CameraManager.h"
#include "game/player/PlayerManager.h"
#include "game/progress/catalogue/GameItemAbility.h"
#include "game/progress/catalogue/GameItemSkin.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/runtime/SceneInstance.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::PreviewManager, "PreviewManager");
ENGINE_REGISTER_COMPONENT(game::PreviewStuffHelper, "PreviewStuffHelper");

namespace game {

namespace {

// The node of the first entry of the position, or none (logged).
template <class Table, class Position, class Member, class Node>
engine::Transform* NodeOf(const Table& table, Position position, Member Table::value_type::*key, Node Table::value_type::*node) {
    // The first entry with the position wins, even if its node is empty: that returns null without
    // the log line, which is kept for a position missing from the table.
    for (const auto& entry : table)
        if (entry.*key == position) return (entry.*node).Get();
    engine::Log::Error(PreviewManager::NoNodeError);
    return nullptr;
}

void CopyTransform(const engine::Transform* from, engine::Transform* to) {
    if (!from || !to) return;
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalRotation(from->LocalRotation());
    to->SetLocalScale(from->LocalScale());
}

float AngleDegrees(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same turn, so the sign is dropped. The dot is the
    // cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90.
    const float dot = std::abs(glm::dot(a, b));
    if (dot > 0.999999f) return 0.f;
    return glm::degrees(2.f * std::acos(std::min(dot, 1.f)));
}

}  // namespace

PreviewManager* PreviewManager::Instance() { return FindSceneInstance(instance); }

void PreviewManager::OnStart() { Init(); }

void PreviewManager::OnDestroy() {
    // Another preview may have taken the place already, so only this one's own entry is cleared.
    if (instance.Get() == this) instance.Reset();
}

void PreviewManager::Init() {
    if (inited) return;
    // Set before the work, so a second call cannot subscribe to the shop's events twice.
    inited = true;
    instance.Reset(this);
    if (engine::SceneObject* dummy = PreviewDummy.Get()) {
        animController.Reset(dummy->GetComponent<PrevewAnimationController>());
        previewHelper.Reset(dummy->GetComponent<PreviewStuffHelper>());
    }
    rotator.Reset(Owner().GetComponent<PreviewRotator>());
    // The dummy takes the hero's body: his own clothes and where his accessories sit.
    const PlayerManager* players = PlayerManager::Instance();
    const StuffHelper* hero = players ? players->DefaultStuffHelper() : nullptr;
    if (PreviewStuffHelper* dummy = previewHelper.Get(); dummy && hero) {
        dummy->DefaultClotheses = hero->DefaultClotheses;
        CopyTransform(hero->LeftBraceletPlaceholder.Get(), dummy->LeftBraceletPlaceholder.Get());
        CopyTransform(hero->RightBraceletPlaceholder.Get(), dummy->RightBraceletPlaceholder.Get());
        CopyTransform(hero->LeftHucklePlaceholder.Get(), dummy->LeftHucklePlaceholder.Get());
        CopyTransform(hero->RightHucklePlaceholder.Get(), dummy->RightHucklePlaceholder.Get());
        CopyTransform(hero->GlassPlaceholder.Get(), dummy->GlassPlaceholder.Get());
        CopyTransform(hero->HatPlaceholder.Get(), dummy->HatPlaceholder.Get());
        CopyTransform(hero->MaskPlaceholder.Get(), dummy->MaskPlaceholder.Get());
    }
    ResetPreviewLoadout();
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->ShopOpeningEvent.Add(this, [this] { OnShopOpening(); });
        shop->ShopCloseningEvent.Add(this, [this] { OnShopClosed(); });
        // ControllFadeOut returns early for as long as no background is set.
        background = shop->Links.Background;
    }
    if (engine::SceneObject* room = ShopObject.Get()) room->SetActive(false);
}

void PreviewManager::ResetPreviewLoadout() {
    static const char* const kWeaponKeys[] = {"MeleeWeaponID",  "AdditionalWeaponID", "MainWeaponID",
                                              "HeavyWeaponID", "UniversalWeaponID", "SpecialWeaponID"};
    if (PreviewLoadout.Weapons.empty())
        for (const char* key : kWeaponKeys) PreviewLoadout.Weapons[key] = 0;
    // Overwrites key by key, which undoes what DressIn changed for the last item wherever the
    // player's loadout has the key.
    for (const auto& [key, id] : PlayerStoreProfile::CurrentLoadout.Skin) PreviewLoadout.Skin[key] = id;
}

void PreviewManager::ShowItem(ShopItem* item, bool showOrigin) {
    if (GameItem* gameItem = item ? item->GameItem.Get() : nullptr) ShowItem(gameItem, showOrigin);
}

void PreviewManager::ShowItem(GameItem* item, bool showOrigin) {
    if (!item) return;
    // The calls below reach other objects, so self is checked after them before members are
    // touched again.
    const engine::Ref<PreviewManager> self(this);
    const engine::Ref<GameItem> itemRef(item);
    const PreviewVariables pv = item->PreviewVariables;
    MoveDummyTo(pv.DummyPosition, pv.PositionOffset);
    MoveCameraTo(pv.CameraPosition, pv.AdditionalCameraDistance);
    if (engine::SceneObject* shown = currentPreviewObject.Get()) {
        shown->SetActive(false);
        Owner().GetWorld().Destroy(shown);
    }
    currentPreviewObject.Reset();
    // Back to the player's outfit first, or the previous item's clothes would stay on.
    ResetPreviewLoadout();
    // Has to come after the reset and before the dressing below, since DressIn only edits
    // PreviewLoadout and StuffManager puts it on the dummy.
    if (!showOrigin) SetNewItem(*item);
    if (!self.Get()) return;
    if (StuffManager* stuff = StuffManager::Instance(); stuff && previewHelper.Get()) {
        stuff->UpdateAllAccesories(previewHelper.Get(), &PreviewLoadout);
        if (self.Get() && previewHelper.Get()) stuff->UpdateClothes(previewHelper.Get(), &PreviewLoadout);
    }
    if (!self.Get()) return;
    if (PrevewAnimationController* poses = animController.Get()) poses->SetPreviewAnimation(pv.PreviewAnimation);
    currentPreviewAnim = pv.PreviewAnimation;
}

void PreviewManager::MoveDummyTo(PreviewDummyPositions position, const glm::vec3& offset) {
    engine::SceneObject* dummy = PreviewDummy.Get();
    engine::Transform* station =
        NodeOf(DummyPositionsToTransforms, position, &DummyPositionToTransform::DummyPosition, &DummyPositionToTransform::DummyTransform);
    // A station the room lacks leaves the dummy where it stands.
    if (!dummy || !station) return;
    dummy->GetTransform().SetParent(station, false);
    // The offset counts from the station, and the identity rotation makes the dummy face the way
    // the station does.
    dummy->GetTransform().SetLocalPosition(offset);
    dummy->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

void PreviewManager::MoveCameraTo(PreviewCameraPositions position, float distance) {
    engine::Transform* viewpoint =
        NodeOf(CamPositionsToTransforms, position, &CamPositionToTransform::CamPosition, &CamPositionToTransform::CamTransform);
    if (!viewpoint) return;
    // The same viewpoint and distance start no new glide or fade; a new distance alone does, as
    // with a larger item at the same viewpoint.
    if (viewpoint == cameraTargetTransform.Get() && distance == currentAddCameraDistance) return;
    cameraTargetTransform.Reset(viewpoint);
    currentAddCameraDistance = distance;
    needToMove = true;
    faded = false;
}

void PreviewManager::DressIn(const GameItemSkin& skin) {
    // What the player wears in the new item's slots comes off whole: a coat over body and arms
    // takes the shirt off every slot the shirt covered.
    for (SkinSlot slot : skin.OccupiedSlots) {
        const auto* worn = dynamic_cast<const GameItemSkin*>(StuffManager::ItemInSkinSlot(slot));
        if (!worn) continue;
        for (SkinSlot covered : worn->OccupiedSlots)
            if (auto key = Loadout::KeyFromSkinSlot.find(covered); key != Loadout::KeyFromSkinSlot.end()) PreviewLoadout.Skin[key->second] = 0;
    }
    // Runs after all the clearing, or a worn item could wipe the new ID. With a worn item on slots
    // A and B and a new one on B, both go to 0 and then B gets the new ID.
    for (SkinSlot slot : skin.OccupiedSlots)
        if (auto key = Loadout::KeyFromSkinSlot.find(slot); key != Loadout::KeyFromSkinSlot.end()) PreviewLoadout.Skin[key->second] = skin.ID;
}

void PreviewManager::SetNewItem(GameItem& item) {
    switch (item.Type) {
        case ItemsTypes::Weapon: {
            if (!dynamic_cast<GameItemWeapon*>(&item)) {
                engine::Log::Warning("Trying to preview unknown item as weapon.");
                return;
            }
            // A weapon goes straight on the dummy's placeholder with no offset and leaves the
            // loadout alone; a missing dummy means a null parent, and ShowModel then shows
            // nothing.
            const PreviewStuffHelper* dummy = previewHelper.Get();
            ShowModel(item, dummy ? dummy->PreviewWeaponPlaceholder.Get() : nullptr, glm::vec3(0.f));
            return;
        }
        case ItemsTypes::Clothes:
            if (const auto* clothes = dynamic_cast<const GameItemClothes*>(&item)) DressIn(*clothes);
            else engine::Log::Warning("Trying to preview unknown item as skin.");
            return;
        case ItemsTypes::Accessory:
            if (const auto* accessory = dynamic_cast<const GameItemAccessory*>(&item)) DressIn(*accessory);
            else engine::Log::Warning("Trying to preview unknown item as accessory.");
            return;
        case ItemsTypes::Ability: {
            const auto* ability = dynamic_cast<const GameItemAbility*>(&item);
            if (!ability) {
                engine::Log::Warning("Trying to preview unknown item as ability.");
                return;
            }
            for (const engine::Ref<GameItemSkin>& each : ability->RelatedSkins)
                if (const GameItemSkin* skin = each.Get()) DressIn(*skin);
            // The model is optional for an ability; checking here keeps NodeOf from logging a
            // missing position for one that has none.
            if (item.PreviewVariables.PreviewModel) ShowDefaultPreview(item);
            return;
        }
        default:
            if (!item.PreviewVariables.PreviewModel) {
                engine::Log::Info(NoModelLine);
                return;
            }
            ShowDefaultPreview(item);
    }
}

void PreviewManager::ShowDefaultPreview(const GameItem& item) {
    const PreviewVariables& pv = item.PreviewVariables;
    engine::Transform* spot =
        NodeOf(ItemPositionsToTransforms, pv.ItemPosition, &ItemPositionToTransform::ItemPosition, &ItemPositionToTransform::ItemTransform);
    ShowModel(item, spot, pv.PositionOffset);
}

void PreviewManager::ShowModel(const GameItem& item, engine::Transform* parent, const glm::vec3& offset) {
    const engine::SceneObject* model = item.PreviewVariables.PreviewModel.Get();
    // Without a place to show it, nothing is shown.
    if (!model || !parent) return;
    engine::SceneObject& copy = Owner().GetWorld().Instantiate(*model, parent);
    copy.GetTransform().SetLocalPosition(offset);
    copy.GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    copy.SetActive(true);
    // Remembered so that the next ShowItem can hide and destroy this copy.
    currentPreviewObject.Reset(&copy);
}

void PreviewManager::OnFrame() {
    // The glide goes first, so the fade sees whether it ended in this frame.
    if (needToMove) MoveCamera();
    if (UseFadeOut) ControllFadeOut();
}

void PreviewManager::MoveCamera() {
    engine::Camera* camera = PreviewCamera.Get();
    const engine::Transform* target = cameraTargetTransform.Get();
    if (!camera || !target) {
        needToMove = false;
        return;
    }
    engine::Transform& view = camera->GetTransform();
    // Backs off from the target along the view's present forward, so the goal shifts while the
    // camera turns. With the target at z 10, forward +z and distance 2, it is z 8.
    const glm::vec3 desired = target->Position() - view.Forward() * currentAddCameraDistance;
    const float d = glm::distance(view.Position(), desired);
    const bool turning = AngleDegrees(view.Rotation(), target->Rotation()) > 1.f;
    // A fixed share of the way per rendered frame: the rate uses the fixed step on purpose.
    const float t = std::clamp(engine::Time::FixedDeltaTime() * CameraLerpMult, 0.f, 1.f);
    // With a fixed step of 0.02 s and the default multiplier 5, t is 0.1: a gap of 1 shrinks to
    // 0.9, then 0.81, and drops under 0.01 after 44 frames if the goal holds still.
    if (d > 0.01f) view.SetPosition(glm::mix(view.Position(), desired, t));
    if (turning) view.SetRotation(glm::slerp(view.Rotation(), target->Rotation(), t));
    // Uses the distance and angle from before this step, so the flag drops one frame after the
    // camera is close enough.
    needToMove = d > 0.01f || turning;
}

void PreviewManager::ControllBackgroundAlpha(float goal) {
    engine::Image* image = background.Get();
    if (!image) return;
    engine::Color colour = image->GetColor();
    const float t = std::clamp(engine::Time::FixedDeltaTime() * float(FadeOutSpeedMultipler), 0.f, 1.f);
    colour.a += (goal - colour.a) * t;
    image->SetColor(colour);
}

void PreviewManager::ControllFadeOut() {
    const engine::Image* image = background.Get();
    if (!image) return;
    // Each step covers only part of what is left, so the peak counts as reached at 0.95, not 1.
    // From alpha 0 with a share of 0.1 that takes 29 frames.
    if (needToMove && !faded) {
        ControllBackgroundAlpha(1.f);
        if (background->GetColor().a >= 0.95f) faded = true;
        return;
    }
    ControllBackgroundAlpha(0.f);
    // A glide still running keeps faded true, so the background does not come in twice; once it is
    // over, faded is ready for the next.
    if (background->GetColor().a < 0.05f) faded = needToMove;
}

void PreviewManager::ResetRotators() {
    if (PreviewRotator* turntable = rotator.Get()) turntable->ResetRotators();
}

void PreviewManager::OnShopOpening() {
    if (engine::SceneObject* room = ShopObject.Get()) room->SetActive(true);
    if (engine::Camera* camera = PreviewCamera.Get()) camera->Depth = OpenDepth;
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetCameraStatus(false);
    ResetRotators();
}

// Undoes the room, the depth and the camera status; the staged item and the dummy's outfit are
// left as they were.
void PreviewManager::OnShopClosed() {
    if (engine::SceneObject* room = ShopObject.Get()) room->SetActive(false);
    if (engine::Camera* camera = PreviewCamera.Get()) camera->Depth = ClosedDepth;
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetCameraStatus(true);
}

}  // namespace game
