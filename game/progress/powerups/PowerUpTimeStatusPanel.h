#pragma once
// The HUD panel of running power-ups: every 2 s of game time (and when it comes on) it drops
// the items of power-ups that stopped and adds pooled items for newly running ones, in the
// order they were switched on, up to MaxShowedItemsCount and, when MinRemainingDurationToShow
// is set, only once their time left is that low. Its background, grid and aspect fitter are
// on only while it shows an item; the fitter's ratio grows by one per item.

#include <cstdint>
#include <utility>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/progress/powerups/PowerUpTimeStatusItem.h"
#include "game/runtime/SlowUpdateProc.h"

namespace game {

class PowerUpTimeStatusPanel : public engine::Component {
public:
    static constexpr float CheckActualPowerUpPeriod = 2.f;

    engine::Ref<engine::RectLayout> ContentContainer;
    engine::TemplateRef StatusItemPrefab;
    engine::Ref<engine::AspectRatioFitter> RatioFitter;
    engine::Ref<engine::GridLayout> GridLayoutGroup;
    float AdditionalAspectRatio = 0.5f;
    // 0 or less: no limit.
    int32_t MaxShowedItemsCount = 0;
    // 0 or less: every running power-up is shown.
    int32_t MinRemainingDurationToShow = 0;

    const std::vector<engine::Ref<GameItemPowerUp>>& TrackedPowerUps() const { return trackedPowerUps; }
    PowerUpTimeStatusItem* StatusOf(const GameItemPowerUp* powerUp) const;

    void CheckActualPowerUp();
    void FillContent();

    void OnCreate() override;
    void OnEnable() override { CheckActualPowerUp(); }
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ContentContainer", &PowerUpTimeStatusPanel::ContentContainer);
        v.Field("StatusItemPrefab", &PowerUpTimeStatusPanel::StatusItemPrefab);
        v.Field("RatioFitter", &PowerUpTimeStatusPanel::RatioFitter);
        v.Field("GridLayoutGroup", &PowerUpTimeStatusPanel::GridLayoutGroup);
        v.Field("AdditionalAspectRatio", &PowerUpTimeStatusPanel::AdditionalAspectRatio);
        v.Field("MaxShowedItemsCount", &PowerUpTimeStatusPanel::MaxShowedItemsCount);
        v.Field("MinRemainingDurationToShow", &PowerUpTimeStatusPanel::MinRemainingDurationToShow);
    }

private:
    bool Tracks(const GameItemPowerUp* powerUp) const;

    std::vector<engine::Ref<GameItemPowerUp>> trackedPowerUps;
    // Each tracked power-up's item (a handful at most, so a plain list).
    std::vector<std::pair<engine::Ref<GameItemPowerUp>, engine::Ref<PowerUpTimeStatusItem>>> powerUpToStatus;
    std::optional<SlowUpdateProc> slowUpdateProc;
    engine::Ref<engine::Image> image;
    float lastAspectRatio = 0.f;
};

}  // namespace game
