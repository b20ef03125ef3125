/*
 * Fills the achievements list with pooled lines. OnEnable takes a line for each live achievement,
 * puts it under the holder and remembers it in achievItems; OnDisable hands those lines back. Init
 * and InitInfo bring their different sources to Fill, which writes the widgets and skips those
 * that are not set.
 */
#include "game/missions/achievements/AchievmentPanel.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "game/missions/Achievement.h"
#include "game/missions/GameEventManager.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::AchievementPanelItem, "AchievementPanelItem");
ENGINE_REGISTER_COMPONENT(game::AchievmentPanel, "AchievmentPanel");
ENGINE_REGISTER_COMPONENT(game::AchievmentsViewController, "AchievmentsViewController");

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(show);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void AchievementPanelItem::Init(const Achievement& achievement) {
    const Achievement::SaveLoadAchievmentStruct& params = achievement.achiveParams;
    Fill(achievement.achievementName, achievement.achievementDiscription, achievement.achievementPicture, true, params.isDone,
         params.achiveCounter, params.achiveTarget);
}

void AchievementPanelItem::InitInfo(const AchievmentInfo& info) {
    Fill(info.id, info.description, info.icon, info.showFullInfo, info.isDone, info.currentProgress, info.targetValue);
}

void AchievementPanelItem::Fill(const std::string& name, const std::string& description, const engine::SpritePtr& picture,
                                bool full, bool done, int32_t counter, int32_t target) {
    if (engine::Slider* slider = StatusSlider.Get()) {
        // A target of 0 would leave the slider with an empty range, so it is hidden.
        const bool shown = full && target != 0;
        slider->Owner().SetActive(shown);
        if (shown) {
            slider->Interactable = false;
            slider->MinValue = 0.f;
            slider->MaxValue = float(target);
            // The range is set first, then the value: 3 of 5 puts the slider at 3 between 0 and 5.
            // Listeners are not told, since no player moved it.
            slider->SetValueWithoutNotify(float(counter));
        }
    }
    if (full) Write(StatusText, std::to_string(counter) + " / " + std::to_string(target));
    Write(AchievName, name);
    Write(AchievDescription, description);
    if (engine::Image* icon = AchievIcon.Get()) icon->SetSprite(picture);
    // Without full information both marks are hidden; otherwise exactly one of them is on.
    Show(DoneContrainer, full && done);
    Show(NotDoneContainer, full && !done);
}

void AchievmentPanel::OnEnable() {
    GameEventManager* manager = GameEventManager::InstanceOrNull();
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!manager || !pool || !AchievPanelItem.Get()) return;
    const std::vector<engine::Ref<Achievement>> all = manager->allAchievements;
    for (const auto& ref : all) {
        const Achievement* achievement = ref.Get();
        // Looked up again on each pass, because code run while an earlier line was set up may have
        // removed the sample.
        AchievementPanelItem* sample = AchievPanelItem.Get();
        if (!achievement || !sample) continue;
        AchievementPanelItem* item = pool->GetFromPool<AchievementPanelItem>(sample);
        if (!item) continue;
        item->GetTransform().SetParent(achievHolder.Get(), false);
        // A pooled line can carry a scale from earlier use, so it is set back to 1.
        item->GetTransform().SetLocalScale(glm::vec3(1.f));
        // The achievement is resolved again after the pool and parent calls, in case they ended
        // its life.
        if (const Achievement* still = ref.Get()) item->Init(*still);
        achievItems.emplace_back(item);
    }
}

void AchievmentPanel::OnDisable() {
    // The list is emptied before any line is returned, so code run by the pool sees no line still
    // held here. Without a pool the lines are simply forgotten.
    const std::vector<engine::Ref<AchievementPanelItem>> items = std::move(achievItems);
    achievItems.clear();
    PoolManager* pool = PoolManager::InstanceOrNull();
    for (const auto& ref : items)
        if (AchievementPanelItem* item = ref.Get(); item && pool) pool->ReturnToPool(item);
}

}  // namespace game
