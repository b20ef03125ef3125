/*
 * Runs the main menu: which panel opens first, the first-run steps, and the buttons that lead to
 * play, customisation, settings, a new game or quitting. A stored step number drives the start:
 * OnCreate opens the panel for it, and the panels call AdvanceFirstRun to move it on behind a
 * loading cover. Panels are shown either through the panel manager, which tracks the current one,
 * or by hand with ShowMenuPanel, so ShowMainMenu checks the manager before choosing a way. Waits
 * run as routines, and callbacks that need the menu hold a Ref in case it has gone by then.
 */
#include "game/shell/menu/UIMenu.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/services/OutsideServices.h"
#include "game/runtime/GameplayUtils.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/UniversalYesNoPanel.h"
#include "game/shell/menu/MenuLinks.h"

ENGINE_REGISTER_COMPONENT(game::UIMenu, "UIMenu");

namespace game {

namespace {

void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowInterstitialIf(bool on, const char* placement) {
    if (on) MyAdsScript::ShowInterstatialAd(placement);
}

}  // namespace

// Switches the object first and then sets its open parameter, but only on an animator that is
// initialised by then. A null panel is ignored, so callers may pass unset references straight in.
void ShowMenuPanel(engine::Animator* panel, bool shown) {
    if (!panel) return;
    const engine::Ref<engine::Animator> ref(panel);
    panel->Owner().SetActive(shown);  // its enable hooks may take it away
    if (engine::Animator* still = ref.Get(); still && still->IsInitialized())
        still->SetBool(MenuPanelManager::OpenParameter, shown);
}

void OpenInBrowser(const std::string& address) {
    // Does nothing when there is no current world, so it may be called while none is loaded.
    if (engine::World* world = engine::World::CurrentOrNull()) engine::OutsideServices::Of(*world).OpenURL(address);
}

int32_t UIMenu::FirstTimeCheck() { return engine::Preferences().GetInt(FirstTimeCheckKey, 0); }

void UIMenu::SetFirstTimeCheck(int32_t step) {
    engine::Preferences().SetInt(FirstTimeCheckKey, step);
    // Flushed at once so that a game closed right after a step doesn't repeat it.
    engine::Preferences().Flush();
}

void UIMenu::OnCreate() {
    // The first live menu keeps the shared instance; a second one leaves it alone, and OnDestroy
    // clears it only for the menu that holds it.
    if (!instance.Live()) instance.Reset(this);
    Show(playAdText.Get(), KelmRemoteConfig::Inter_ply_btn);
    Show(privacyAdText.Get(), KelmRemoteConfig::Inter_Privacy_Ok);
    Show(profileAdText.Get(), KelmRemoteConfig::Inter_User_profile);
    Show(avatarAdText.Get(), KelmRemoteConfig::Inter_Avatar);
    Show(customisaitonAdText.Get(), KelmRemoteConfig::Inter_Char_Customization);
    Show(setttingAdText.Get(), KelmRemoteConfig::Inter_setting);
    MyAdsScript().UnlockFirstTwoGuns();
    // A stored step below 0 is no step the game writes: the first run starts over.
    switch (std::max(FirstTimeCheck(), 0)) {
        // Steps 0, 1 and 2 each reopen the panel the player had yet to finish; 3 and above mean
        // the first run is done.
        case 0: ShowPrivacy(); break;
        case 1: ShowAvatar(); break;
        case 2: ShowProfile(); break;
        default: {
            // The way back from a level may have asked the panel manager for another first
            // panel (the level list): it opens that one at its start.
            MenuPanelManager* manager = PanelManager.Get();
            if (!manager || !manager->FirstOpen || manager->FirstOpen.Get() == menuPanel.Get()) ShowMainMenu();
            MyAdsScript::HideMrecAD();
            break;
        }
    }
    MyAdsScript::ShowBannerAD("banner");
    MyAdsScript::LogEvent("MainMenu");
}

void UIMenu::OnStart() {
    const engine::Ref<UIMenu> self(this);
    if (engine::Button* button = profileBtn.Get())
        button->OnClick().AddListener(this, [self] {
            if (UIMenu* menu = self.Get()) menu->ShowProfile();
        });
    if (engine::Button* button = avatarBtn.Get())
        button->OnClick().AddListener(this, [self] {
            if (UIMenu* menu = self.Get()) menu->ShowAvatar();
        });
    if (engine::Text* text = playerName.Get()) text->SetText(engine::Preferences().GetString(PlayerNameKey, ""));
    CurrentAvatar(GamePrefs::PlayerAvatar());
    // Play runs in the menu, unless something of the menu's own has paused it already (an ad's
    // lead-in): that pause is its owner's to give back.
    if (!GameplayUtils::AnyPause()) engine::Time::SetTimeScale(1.f);
    engine::AudioListener::SetVolume(1.f);
    isMenuPanelActivated = true;
}

void UIMenu::OnDestroy() {
    if (instance.Get() == this) instance.Reset(nullptr);
}

void UIMenu::CurrentAvatar(int32_t id) {
    engine::Image* image = playerAvatar.Get();
    if (!image) return;
    // With four pictures, ids 0 to 3 are valid. Any other id is logged and leaves the present
    // picture in place.
    if (id < 0 || size_t(id) >= avatarSprites.size()) {
        engine::Log::Warning("UIMenu: no picture for avatar " + std::to_string(id));
        return;
    }
    image->SetSprite(avatarSprites[size_t(id)]);
}

void UIMenu::ShowFirstRunPanel(engine::Animator* panel, const char* mrec) {
    ShowMenuPanel(panel, true);
    MyAdsScript::ShowMRecAD(mrec);
}

void UIMenu::ShowMainMenu() {
    engine::Animator* main = menuPanel.Get();
    if (!main) return;
    MenuPanelManager* manager = PanelManager.Get();
    // The panel manager opens it so that the next panel it opens takes its place; hidden by
    // hand while current, it is shown again by hand.
    if (manager && manager->GetCurrentPanel() != main) manager->OpenPanel(main);
    else ShowMenuPanel(main, true);
}

// Goes around the panel manager, whose current panel stays as it was; ShowMainMenu relies on that
// check to bring the menu back by hand.
void UIMenu::HideMainMenu() { ShowMenuPanel(menuPanel.Get(), false); }

void UIMenu::ShowFakeLoading(bool shown) {
    Show(fakeLaoding.Get(), shown);
    if (shown) MyAdsScript::ShowMRecAD("Loading_mrec");
    else MyAdsScript::HideMrecAD();
}

// Moves on only if the stored step equals `from`, which makes the call harmless from a panel
// reopened later or clicked twice: after 0 has become 1, a second call with 0 returns at once. The
// new step is stored before the cover appears, so a game closed during the wait resumes at the
// next panel.
void UIMenu::AdvanceFirstRun(int32_t from, std::function<void(UIMenu&)> next) {
    if (FirstTimeCheck() != from) return;
    SetFirstTimeCheck(from + 1);
    StartRoutine(FirstRunRoutine(std::move(next)));
}

engine::Routine UIMenu::FirstRunRoutine(std::function<void(UIMenu&)> next) {
    ShowFakeLoading(true);
    co_await engine::WaitSeconds{LoadingSeconds};
    // Hides the cover alone. The ad that came up with it stays, and `next` must replace or hide
    // it.
    Show(fakeLaoding.Get(), false);
    if (next) next(*this);
}

void UIMenu::PlayButton() { StartRoutine(PlayRoutine()); }

engine::Routine UIMenu::PlayRoutine() {
    MyAdsScript::LogEvent("Play_btn_Clk");
    ShowInterstitialIf(KelmRemoteConfig::Inter_ply_btn, "Inter_ply_btn");
    ShowFakeLoading(true);
    co_await engine::WaitSeconds{LoadingSeconds};
    // Unlike the first-run routine, this takes the cover's ad down too, since no step follows that
    // would deal with it.
    ShowFakeLoading(false);
    isMenuPanelActivated = false;
    // Play leads to customisation first: the character and its panel are put up before the main
    // menu is hidden.
    Show(playerObj.Get(), true);
    ShowMenuPanel(customizationPanel.Get(), true);
    HideMainMenu();
}

void UIMenu::OpenCustomisation() {
    Show(playerObj.Get(), true);
    // Goes through the manager when there is one, so that it knows the main menu has been left;
    // without one the panel is simply laid over it.
    if (MenuPanelManager* manager = PanelManager.Get()) manager->SwitchPanel(customizationPanel.Get());
    else ShowMenuPanel(customizationPanel.Get(), true);
}

void UIMenu::CloseCustomisation() {
    Show(playerObj.Get(), false);
    ShowMenuPanel(customizationPanel.Get(), false);
    // Works for both ways in, because ShowMainMenu looks at the manager's current panel to decide
    // between opening through it and showing by hand.
    ShowMainMenu();
}

void UIMenu::CustomisationNext() {
    Show(playerObj.Get(), false);
    MyAdsScript::ShowMRecAD("Loading_mrec");
    ShowMenuPanel(customizationPanel.Get(), false);
    ShowInterstitialIf(KelmRemoteConfig::Inter_Char_Customization, "Inter_Char_Customization");
    MyAdsScript::LogEvent("Character_Custom_Next");
}

void UIMenu::SelectOutfit(int32_t id) {
    // Every camera goes off before one goes on, so at most one previews. An id out of range leaves
    // them all off and is logged.
    for (const engine::Ref<engine::SceneObject>& cam : cams) Show(cam.Get(), false);
    if (id >= 0 && size_t(id) < cams.size()) Show(cams[size_t(id)].Get(), true);
    else engine::Log::Warning("UIMenu: no preview camera for outfit " + std::to_string(id));
}

void UIMenu::StartNewGame() {
    UniversalYesNoPanel* question = UniversalYesNoPanel::Instance();
    if (!question) {
        engine::Log::Error("UIMenu: no yes/no panel to ask about a new game");
        return;
    }
    // The answer may come after this menu is gone, so the callback looks the menu up again and
    // gives up if it is missing.
    const engine::Ref<UIMenu> self(this);
    question->DisplayOffer("New Game", "Start a new game? All progress will be lost.", [self] {
        UIMenu* menu = self.Get();
        if (!menu) return;
        if (MenuPanelManager* manager = menu->PanelManager.Get()) {
            // Saves are cleared before the loading panel opens, so whatever that panel starts
            // finds them already reset.
            manager->ResetSaves();
            manager->OpenPanel(menu->LoadingPanel.Get());
        } else {
            ShowMenuPanel(menu->LoadingPanel.Get(), true);
        }
        Show(menu->Background1.Get(), false);
    }, nullptr, false);
}

void UIMenu::CloseApplication() {
    MyAdsScript::LogEvent("Quit_Panel_Opened");
    MyAdsScript::ShowMRecAD("Quit_mrec");
    isMenuPanelActivated = false;
    UniversalYesNoPanel* question = UniversalYesNoPanel::Instance();
    if (!question) {
        engine::Log::Error("UIMenu: no yes/no panel to ask about quitting");
        return;
    }
    const engine::Ref<UIMenu> self(this);
    question->DisplayOffer("", "Are you sure you want to quit?", [self] {
        // The quit is a request to the world, and the event after it is logged even when the menu
        // itself no longer exists.
        if (UIMenu* menu = self.Get()) menu->Owner().GetWorld().RequestQuit();
        MyAdsScript::LogEvent("Quit_Yes_Pressed");
    }, nullptr, false);
}

void UIMenu::settingsButton(engine::SceneObject* panel) {
    if (!panel) return;
    // The panel's own active flag is the only record of open or closed, so one button serves both
    // ways and a panel closed elsewhere is handled correctly at the next press.
    if (panel->ActiveSelf()) {
        panel->SetActive(false);
        MyAdsScript::LogEvent("Settings_Panel_Closed");
        isMenuPanelActivated = true;
        MyAdsScript::HideMrecAD();
    } else {
        panel->SetActive(true);
        isMenuPanelActivated = false;
        MyAdsScript::LogEvent("Settings_Panel_Opened");
        ShowInterstitialIf(KelmRemoteConfig::Inter_setting, "Inter_setting");
        MyAdsScript::ShowMRecAD("setting_mrec");
    }
}

// Opens the privacy panel rather than the browser; the page itself is reached from that panel's
// policy button. Agreeing there again won't restart the first run, as the stored step has passed
// 0.
void UIMenu::OpenPrivacyLink() { ShowPrivacy(); }

void UIMenu::OpenMoreapps() {
    OpenInBrowser(moreGamesLink);
    MyAdsScript::LogEvent("Open_MoreApps_Link");
}

void UIMenu::rateUsApp() {
    // The address is put together at each press from the store's page and this app's package name.
    OpenInBrowser(MenuLinks::ThisAppInStore());
    MyAdsScript::LogEvent("RateUs_App_Link");
}

void UIMenu::HandleEvents(const std::string& name) { MyAdsScript::LogEvent(name); }

}  // namespace game
