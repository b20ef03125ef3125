#pragma once
// The store's 3D preview: while the store is open, a dummy of the hero stands at a station of
// the preview room (wardrobe, weaponry, garage) dressed in the player's outfit with the
// selected item applied, holding or showing it in a pose that suits it, while the preview
// camera glides to the station's viewpoint (the background fading in and out meanwhile) and
// a swipe spins the display. The player's own loadout is never touched: the dummy wears a
// copy refreshed at every selection.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/shell/Loadout.h"
#include "game/shell/PreviewPositions.h"
#include "game/shell/preview/PrevewAnimationController.h"
#include "game/shell/preview/PreviewRotator.h"
#include "game/shell/preview/PreviewStuffHelper.h"

namespace engine {
class SceneObject;
}

namespace game {

class GameItem;
class GameItemSkin;
class ShopItem;

struct CamPositionToTransform {
    PreviewCameraPositions CamPosition = PreviewCameraPositions::Сounter;
    engine::Ref<engine::Transform> CamTransform;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("CamPosition", &CamPositionToTransform::CamPosition);
        v.Field("CamTransform", &CamPositionToTransform::CamTransform);
    }
};

struct DummyPositionToTransform {
    PreviewDummyPositions DummyPosition = PreviewDummyPositions::None;
    engine::Ref<engine::Transform> DummyTransform;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DummyPosition", &DummyPositionToTransform::DummyPosition);
        v.Field("DummyTransform", &DummyPositionToTransform::DummyTransform);
    }
};

struct ItemPositionToTransform {
    PreviewItemPositions ItemPosition = PreviewItemPositions::None;
    engine::Ref<engine::Transform> ItemTransform;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ItemPosition", &ItemPositionToTransform::ItemPosition);
        v.Field("ItemTransform", &ItemPositionToTransform::ItemTransform);
    }
};

class PreviewManager : public engine::Component {
public:
    static constexpr const char* NoNodeError = "Для выбранной позиции не задан соответствующий трансформ!";
    static constexpr const char* NoModelLine = "Невозможно отобразить предмет, т.к не задана превью модель!";
    // The preview camera draws over the game's while the store is open, under it otherwise.
    static constexpr float OpenDepth = 2.f, ClosedDepth = -2.f;

    PreviewAnimType currentPreviewAnim = PreviewAnimType::None;
    engine::Ref<engine::SceneObject> ShopObject;
    engine::Ref<engine::SceneObject> PreviewDummy;
    engine::Ref<engine::Camera> PreviewCamera;
    float CameraLerpMult = 5.f;
    int32_t FadeOutSpeedMultipler = 5;
    bool UseFadeOut = false;
    std::vector<CamPositionToTransform> CamPositionsToTransforms;
    std::vector<DummyPositionToTransform> DummyPositionsToTransforms;
    std::vector<ItemPositionToTransform> ItemPositionsToTransforms;
    engine::Ref<PrevewAnimationController> animController;
    engine::Ref<engine::SceneObject> currentPreviewObject;
    engine::Ref<PreviewStuffHelper> previewHelper;
    engine::Ref<engine::Transform> cameraTargetTransform;
    bool needToMove = false;
    Loadout PreviewLoadout;
    engine::Ref<PreviewRotator> rotator;
    bool faded = false;
    engine::Ref<engine::Image> background;
    float currentAddCameraDistance = 0.f;

    // The scene's preview, found on first use; null without one.
    static PreviewManager* Instance();

    // Stages the item; `showOrigin` shows the dummy in the player's outfit without it.
    void ShowItem(ShopItem* item, bool showOrigin);
    void ShowItem(GameItem* item, bool showOrigin);
    void ResetRotators();
    void OnShopOpening();
    void OnShopClosed();
    // The dummy's outfit back to the player's.
    void ResetPreviewLoadout();

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ShopObject", &PreviewManager::ShopObject);
        v.Field("PreviewDummy", &PreviewManager::PreviewDummy);
        v.Field("PreviewCamera", &PreviewManager::PreviewCamera);
        v.Field("CameraLerpMult", &PreviewManager::CameraLerpMult);
        v.Field("FadeOutSpeedMultipler", &PreviewManager::FadeOutSpeedMultipler);
        v.Field("UseFadeOut", &PreviewManager::UseFadeOut);
        v.Field("CamPositionsToTransforms", &PreviewManager::CamPositionsToTransforms);
        v.Field("DummyPositionsToTransforms", &PreviewManager::DummyPositionsToTransforms);
        v.Field("ItemPositionsToTransforms", &PreviewManager::ItemPositionsToTransforms);
    }

private:
    void Init();
    void MoveDummyTo(PreviewDummyPositions position, const glm::vec3& offset);
    void MoveCameraTo(PreviewCameraPositions position, float distance);
    void SetNewItem(GameItem& item);
    void DressIn(const GameItemSkin& skin);
    void ShowDefaultPreview(const GameItem& item);
    void ShowModel(const GameItem& item, engine::Transform* parent, const glm::vec3& offset);
    void MoveCamera();
    void ControllFadeOut();
    void ControllBackgroundAlpha(float goal);

    bool inited = false;
    static inline engine::Ref<PreviewManager> instance;
};

}  // namespace game
