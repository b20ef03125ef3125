/*
 * Loads the stored profile into the input widgets and, on OK, writes the widgets back to the
 * store. OnStart fills the fields and binds the buttons; Ok reads the fields, saves them, updates
 * both name labels and asks UIMenu to advance the first run. Closing only hides this object, so
 * edits are not stored.
 */
#include "game/shell/menu/PlayerProfile.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/menu/UIMenu.h"

ENGINE_REGISTER_COMPONENT(game::PlayerProfile, "PlayerProfile");

namespace game {

void PlayerProfile::OnStart() {
    engine::PreferenceStore& prefs = engine::Preferences();
    if (engine::InputField* name = playerName.Get()) {
        // The upper bound is exclusive, so the + 1 lets 1853 itself come up. A new number is drawn
        // at each start until a name has been stored.
        const std::string fallback = "User_" + std::to_string(engine::Random::Range(DefaultNameLowest, DefaultNameHighest + 1));
        name->SetTextWithoutNotify(prefs.HasKey(UIMenu::PlayerNameKey) ? prefs.GetString(UIMenu::PlayerNameKey) : fallback);
    }
    if (engine::InputField* age = playerAge.Get())
        age->SetTextWithoutNotify(prefs.HasKey(PlayerAgeKey) ? prefs.GetString(PlayerAgeKey) : "Player_Age");
    if (engine::Dropdown* g = gender.Get()) g->SetValueWithoutNotify(prefs.GetInt(PlayerGenderKey, 0));
    // The listeners hold a Ref and look it up at each click, so a click after this component is
    // gone does nothing.
    const engine::Ref<PlayerProfile> self(this);
    if (engine::Button* b = ok.Get())
        b->OnClick().AddListener(this, [self] {
            if (PlayerProfile* p = self.Get()) p->Ok();
        });
    if (engine::Button* b = close.Get())
        b->OnClick().AddListener(this, [self] {
            if (PlayerProfile* p = self.Get()) p->Owner().SetActive(false);
        });
}

void PlayerProfile::Ok() {
    if (engine::SceneObject* p = panel.Get()) p->SetActive(false);
    MyAdsScript::HideMrecAD();
    if (KelmRemoteConfig::Inter_User_profile) MyAdsScript::ShowInterstatialAd("Inter_User_profile");
    MyAdsScript::LogEvent("User_Profile_Ok");
    // The answers are stored at once, before the first run's loading cover, so that a game
    // closed during it keeps them.
    const std::string name = playerName ? playerName->GetText() : std::string();
    engine::PreferenceStore& prefs = engine::Preferences();
    prefs.SetString(UIMenu::PlayerNameKey, name);
    prefs.SetString(PlayerAgeKey, playerAge ? playerAge->GetText() : std::string());
    prefs.SetInt(PlayerGenderKey, gender ? gender->Value() : 0);
    prefs.Flush();
    if (engine::Text* text = playerNameText.Get()) text->SetText(name);
    UIMenu* menu = UIMenu::Instance();
    if (!menu) return;
    if (engine::Text* text = menu->playerName.Get()) text->SetText(name);
    // Only a menu still at step 2 moves on; a profile opened later from the menu just saves. The
    // loading cover puts up its own ad and the routine that removes the cover leaves that ad
    // showing, so it is hidden here once the main menu is open.
    menu->AdvanceFirstRun(2, [](UIMenu& m) {
        m.ShowMainMenu();
        MyAdsScript::HideMrecAD();
    });
}

}  // namespace game
