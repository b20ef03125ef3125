#pragma once
// The achievements screen: one line per achievement of the scene with its name, description,
// picture and progress, and whether it is done. The lines come from the pool when the screen
// opens and go back when it closes.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class Achievement;

// What one line shows, for callers without an achievement at hand.
struct AchievmentInfo {
    std::string id = "NoNameAchievment";
    std::string description = "NoNameAchievment";
    engine::SpritePtr icon;
    bool isDone = false;
    int32_t currentProgress = 0;
    int32_t targetValue = 0;
    // Without it only the name, the description and the icon show.
    bool showFullInfo = false;
};

class AchievementPanelItem : public engine::Component {
public:
    engine::Ref<engine::Text> AchievName;
    engine::Ref<engine::Text> AchievDescription;
    engine::Ref<engine::Image> AchievIcon;
    engine::Ref<engine::Slider> StatusSlider;
    engine::Ref<engine::Text> StatusText;
    engine::Ref<engine::SceneObject> DoneContrainer;
    engine::Ref<engine::SceneObject> NotDoneContainer;

    // The progress bar shows only for an achievement with a goal, as "counter / goal".
    void Init(const Achievement& achievement);
    void InitInfo(const AchievmentInfo& info);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("AchievName", &AchievementPanelItem::AchievName);
        v.Field("AchievDescription", &AchievementPanelItem::AchievDescription);
        v.Field("AchievIcon", &AchievementPanelItem::AchievIcon);
        v.Field("StatusSlider", &AchievementPanelItem::StatusSlider);
        v.Field("StatusText", &AchievementPanelItem::StatusText);
        v.Field("DoneContrainer", &AchievementPanelItem::DoneContrainer);
        v.Field("NotDoneContainer", &AchievementPanelItem::NotDoneContainer);
    }

private:
    void Fill(const std::string& name, const std::string& description, const engine::SpritePtr& picture, bool full,
              bool done, int32_t counter, int32_t target);
};

class AchievmentPanel : public engine::Component {
public:
    engine::Ref<engine::Transform> achievHolder;
    engine::Ref<AchievementPanelItem> AchievPanelItem;
    std::vector<engine::Ref<AchievementPanelItem>> achievItems;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("achievHolder", &AchievmentPanel::achievHolder);
        v.Field("AchievPanelItem", &AchievmentPanel::AchievPanelItem);
    }
};

// Carried for the menu's achievements view; it shows nothing of its own.
class AchievmentsViewController : public engine::Component {
public:
    engine::Ref<engine::Transform> achievHolder;
    engine::Ref<AchievementPanelItem> AchievPanelItem;
    engine::Ref<engine::SceneObject> GameEventManagerPrefab;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("achievHolder", &AchievmentsViewController::achievHolder);
        v.Field("AchievPanelItem", &AchievmentsViewController::AchievPanelItem);
        v.Field("GameEventManagerPrefab", &AchievmentsViewController::GameEventManagerPrefab);
    }
};

}  // namespace game
