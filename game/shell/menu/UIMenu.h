#pragma once
// The menu scene's controller. On coming up it leads a new player through the first-run
// panels (privacy, avatar, profile) by the step stored under "FirstTimeCheck", or shows the
// main menu once they are done; from the main menu the player plays (a loading cover, then
// the outfit choice), opens the settings, starts a new game, quits, reopens the first-run
// panels and follows the links. Ads and analytics go through MyAdsScript; every hint that an
// ad follows a button is shown exactly when that ad's remote switch is on.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/MenuPanelManager.h"
#include "game/shell/loading/LoadSceneController.h"

namespace engine {
class SceneObject;
}

namespace game {

class UIMenu : public engine::Component {
public:
    // The first-run step: 0 nothing agreed, 1 privacy agreed, 2 avatar chosen, 3 or more done.
    static constexpr const char* FirstTimeCheckKey = "FirstTimeCheck";
    static constexpr int32_t FirstRunDone = 3;
    static constexpr const char* PlayerNameKey = "PlayerName";
    // Seconds of the loading cover between the first-run panels and after play.
    static constexpr float LoadingSeconds = 5.f;

    engine::Ref<MenuPanelManager> PanelManager;
    bool isMenuPanelActivated = false;
    engine::Ref<LoadSceneController> SceneController;
    engine::Ref<engine::Animator> menuPanel;
    engine::Ref<engine::Animator> LoadingPanel;
    engine::Ref<engine::Animator> customizationPanel;
    // The preview character of the outfit choice.
    engine::Ref<engine::SceneObject> playerObj;
    engine::Ref<engine::SceneObject> Background1;
    // The more-apps and privacy-policy addresses.
    std::string moreGamesLink;
    std::string pplink;
    std::vector<engine::Ref<engine::SceneObject>> allImmersive;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Animator> privacy;
    engine::Ref<engine::Animator> profile;
    engine::Ref<engine::Animator> avatar;
    engine::Ref<engine::Button> profileBtn;
    engine::Ref<engine::Button> avatarBtn;
    engine::Ref<engine::Image> playerAvatar;
    std::vector<engine::SpritePtr> avatarSprites;
    // The hints that an ad follows a button.
    engine::Ref<engine::SceneObject> playAdText;
    engine::Ref<engine::SceneObject> privacyAdText;
    engine::Ref<engine::SceneObject> profileAdText;
    engine::Ref<engine::SceneObject> avatarAdText;
    engine::Ref<engine::SceneObject> customisaitonAdText;
    engine::Ref<engine::SceneObject> setttingAdText;
    // The cover shown while the menu pretends to load.
    engine::Ref<engine::SceneObject> fakeLaoding;
    // The preview cameras, one per outfit.
    std::vector<engine::Ref<engine::SceneObject>> cams;

    // The scene's menu: the first one created, while it lives.
    static UIMenu* Instance() { return instance.Live(); }
    // The stored first-run step.
    static int32_t FirstTimeCheck();
    static void SetFirstTimeCheck(int32_t step);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void CurrentAvatar(int32_t id);
    // The loading cover, then the outfit choice in place of the main menu.
    void PlayButton();
    void OpenCustomisation();
    void CloseCustomisation();
    // Leaves the outfit choice (the scene's button then loads the city).
    void CustomisationNext();
    void SelectOutfit(int32_t id);
    // Asks before clearing the progress (settings stay).
    void StartNewGame();
    // Asks before quitting.
    void CloseApplication();
    // Shows the settings panel, or hides it when shown.
    void settingsButton(engine::SceneObject* panel);
    void OpenPrivacyLink();
    void OpenMoreapps();
    void rateUsApp();
    void HandleEvents(const std::string& name);

    // --- the first-run panels and covers, for the panels themselves
    // Shows a first-run panel with its medium rectangle.
    void ShowFirstRunPanel(engine::Animator* panel, const char* mrec);
    void ShowPrivacy() { ShowFirstRunPanel(privacy.Get(), "Privacy_mrec"); }
    void ShowAvatar() { ShowFirstRunPanel(avatar.Get(), "Avatar_mrec"); }
    void ShowProfile() { ShowFirstRunPanel(profile.Get(), "Profile_mrec"); }
    void ShowMainMenu();
    void HideMainMenu();
    // The loading cover with the "Loading_mrec" medium rectangle, or neither.
    void ShowFakeLoading(bool shown);
    // A first-run panel's answer: when the stored step is `from`, it moves on at once, and
    // after the loading cover `next` shows what comes next. Any other step is left as it is,
    // so a panel opened again later from the menu never moves the first run.
    void AdvanceFirstRun(int32_t from, std::function<void(UIMenu&)> next);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("PanelManager", &UIMenu::PanelManager);
        v.Field("isMenuPanelActivated", &UIMenu::isMenuPanelActivated);
        v.Field("SceneController", &UIMenu::SceneController);
        v.Field("menuPanel", &UIMenu::menuPanel);
        v.Field("LoadingPanel", &UIMenu::LoadingPanel);
        v.Field("customizationPanel", &UIMenu::customizationPanel);
        v.Field("playerObj", &UIMenu::playerObj);
        v.Field("Background1", &UIMenu::Background1);
        v.Field("moreGamesLink", &UIMenu::moreGamesLink);
        v.Field("pplink", &UIMenu::pplink);
        v.Field("allImmersive", &UIMenu::allImmersive);
        v.Field("playerName", &UIMenu::playerName);
        v.Field("privacy", &UIMenu::privacy);
        v.Field("profile", &UIMenu::profile);
        v.Field("avatar", &UIMenu::avatar);
        v.Field("profileBtn", &UIMenu::profileBtn);
        v.Field("avatarBtn", &UIMenu::avatarBtn);
        v.Field("playerAvatar", &UIMenu::playerAvatar);
        v.Field("avatarSprites", &UIMenu::avatarSprites);
        v.Field("playAdText", &UIMenu::playAdText);
        v.Field("privacyAdText", &UIMenu::privacyAdText);
        v.Field("profileAdText", &UIMenu::profileAdText);
        v.Field("avatarAdText", &UIMenu::avatarAdText);
        v.Field("customisaitonAdText", &UIMenu::customisaitonAdText);
        v.Field("setttingAdText", &UIMenu::setttingAdText);
        v.Field("fakeLaoding", &UIMenu::fakeLaoding);
        v.Field("cams", &UIMenu::cams);
        v.Method("PlayButton", &UIMenu::PlayButton);
        v.Method("OpenCustomisation", &UIMenu::OpenCustomisation);
        v.Method("CloseCustomisation", &UIMenu::CloseCustomisation);
        v.Method("CustomisationNext", &UIMenu::CustomisationNext);
        v.Method("StartNewGame", &UIMenu::StartNewGame);
        v.Method("CloseApplication", &UIMenu::CloseApplication);
        v.Method("OpenPrivacyLink", &UIMenu::OpenPrivacyLink);
        v.Method("OpenMoreapps", &UIMenu::OpenMoreapps);
        v.Method("rateUsApp", &UIMenu::rateUsApp);
    }

private:
    engine::Routine PlayRoutine();
    engine::Routine FirstRunRoutine(std::function<void(UIMenu&)> next);

    static inline engine::Ref<UIMenu> instance;
};

// Shows a panel (its object on, its animator's "Open" set) or hides it.
void ShowMenuPanel(engine::Animator* panel, bool shown);
// Opens an address in the device's browser.
void OpenInBrowser(const std::string& address);

}  // namespace game
