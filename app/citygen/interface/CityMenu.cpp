// The menu scene's pieces: the main menu, the first-run panels, the outfit choice, the covers
// and the question, and the menu's controller.

#include "citygen/interface/CityMenu.h"

#include <string>
#include <utility>

#include "citygen/interface/CityOutfits.h"
#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

// Sets both the avatar buttons and the sprite list given to the menu, so the two stay the same
// length. The row in Avatars() is centred for six; another count needs a new starting x there.
constexpr int kAvatars = 6;

// The near-opaque background shared by the first-run panels and the loading panel; at 0.97 it
// hides almost everything behind it.
Json Dark() { return Backdrop(Json::array({0.05, 0.06, 0.12, 0.97})); }

// The small "AD" hint beside a button, telling that an ad follows it.
Json AdHint() {
    // The name "AdText" is part of the paths that MenuComponents() gives the menu, such as
    // "Menu/Main/Play/AdText".
    Json hint = Label("AdText", "AD", Json::array({150, 30}), 20);
    hint["components"][0]["fields"]["SizeDelta"] = Json::array({60, 30});
    return hint;
}

// Takes a finished button and returns it with the hint as its last child. Five buttons pass
// through here (Play, Agree, Next and the two Oks), and each has its hint's path in
// MenuComponents(); wrapping another button needs a field there as well.
Json WithHint(Json button) {
    button["children"].push_back(AdHint());
    return button;
}

// A first-run panel: a dark full-screen panel with a title.
Json FirstRunPanel(const char* name, const char* title, Json components, Json children) {
    // The background goes ahead of the caller's components and the title ahead of the caller's
    // children, so both lists shift by one and a caller can't count on its own indices afterwards.
    components.insert(components.begin(), Dark());
    children.insert(children.begin(), Label("Title", title, Json::array({0, 380}), 64));
    return ScreenPanel(name, std::move(components), std::move(children));
}

// A one-line text field with its text and its placeholder.
Json TextInput(const char* name, const std::string& path, Json at) {
    // The path is the field's own full path and is not worked out from the name, so the caller has
    // to keep the two in step, as with "Name" and "Menu/Profile/Name". The field reaches its text
    // and placeholder through it. Input stops at 20 characters.
    Json field = Element(name,
                         Json::array({Backdrop(Json::array({0.9, 0.9, 0.95, 1})),
                                      Component("UI.InputField", {{"CharacterLimit", 20},
                                                                  {"TextComponent", path + "/Text"},
                                                                  {"Placeholder", path + "/Placeholder"}})}),
                         kCentre, Json::array({520, 70}), std::move(at));
    Json text = Label("Text", "", Json::array({0, 0}), 30);
    // Nearly black, to be readable on the field's pale background. Like the placeholder, the text
    // lets pointers through, so a tap on it lands on the field.
    text["components"][1]["fields"]["Color"] = Json::array({0.05, 0.05, 0.1, 1});
    text["components"][1]["fields"]["CatchesPointers"] = false;
    Json placeholder = Label("Placeholder", "", Json::array({0, 0}), 30);
    placeholder["components"][1]["fields"]["CatchesPointers"] = false;
    field["children"] = Json::array({text, placeholder});
    return field;
}

Json Privacy() {
    Json agree = WithHint(PushButton("Agree", "AGREE", Json::array({0, -160})));
    Json text = Label("Text", "We use your data to show ads and to count what players do.", Json::array({0, 120}), 30);
    text["components"][0]["fields"]["SizeDelta"] = Json::array({1200, 60});
    // The three buttons get no click calls here; the PrivacyPolicy component on the panel is
    // handed them by path instead. The panel's name and the buttons' names must therefore match
    // the paths in its fields.
    return FirstRunPanel("Privacy", "PRIVACY",
                         Json::array({Component("PrivacyPolicy", {{"agree", "Menu/Privacy/Agree"},
                                                                  {"close", "Menu/Privacy/Close"},
                                                                  {"visitPolicy", "Menu/Privacy/Policy"},
                                                                  {"panel", "Menu/Privacy"}})}),
                         Json::array({text, PushButton("Policy", "READ THE POLICY", Json::array({0, 0})), agree,
                                      PushButton("Close", "CLOSE", Json::array({0, -300}))}));
}

Json Avatars() {
    Json children = Json::array();
    Json buttons = Json::array();
    for (int i = 0; i < kAvatars; ++i) {
        const std::string name = "Avatar" + std::to_string(i);
        // Names count from 0 and captions from 1, so "Avatar0" shows a 1. The x positions run from
        // -500 for the first to 500 for the sixth, 200 apart, which leaves 40 between buttons 160
        // wide.
        Json b = PushButton(name.c_str(), std::to_string(i + 1).c_str(), Json::array({-500 + 200 * i, 120}));
        b["components"][0]["fields"]["SizeDelta"] = Json::array({160, 160});
        // The lock covers the whole button, in the same 160 by 160. Its image and its text both
        // let pointers through, because otherwise a locked avatar could not be pressed at all.
        Json lock = Element("Lock", Json::array({Backdrop(Json::array({0, 0, 0, 0.6}))}), kCentre, Json::array({160, 160}));
        lock["components"][1]["fields"]["CatchesPointers"] = false;
        lock["children"] = Json::array({Label("Text", "AD", Json::array({0, 0}), 28)});
        lock["children"][0]["components"][1]["fields"]["CatchesPointers"] = false;
        b["children"].push_back(lock);
        children.push_back(b);
        // The order of this list is the avatar's number: entry i goes with sprite i in
        // MenuComponents().
        buttons.push_back("Menu/Avatar/" + name);
    }
    // The counter comes first among the unlock-all button's children.
    Json all = PushButton("UnlockAll", "", Json::array({0, -60}));
    all["components"][0]["fields"]["SizeDelta"] = Json::array({420, 80});
    Json counter = Label("Counter", "0/2", Json::array({150, 0}), 26);
    counter["components"][0]["fields"]["SizeDelta"] = Json::array({80, 40});
    counter["components"][1]["fields"]["CatchesPointers"] = false;
    Json caption = Label("Caption", "UNLOCK ALL", Json::array({-40, 0}), 30);
    caption["components"][1]["fields"]["CatchesPointers"] = false;
    // Replaces the children PushButton made, its empty caption among them, instead of adding to
    // them. That is what puts the counter at index 0; pushing the two labels on would leave it
    // further back.
    all["children"] = Json::array({counter, caption});
    children.push_back(all);
    children.push_back(WithHint(PushButton("Ok", "OK", Json::array({0, -200}))));
    children.push_back(PushButton("Close", "CLOSE", Json::array({0, -320})));
    // As on the privacy panel, the buttons reach their component by path and not by click calls.
    // The avatar buttons go in as a list, and the lock is found under its button, not in a field.
    return FirstRunPanel("Avatar", "CHOOSE YOUR AVATAR",
                         Json::array({Component("AvatarSelection", {{"ok", "Menu/Avatar/Ok"},
                                                                    {"close", "Menu/Avatar/Close"},
                                                                    {"unlockAll", "Menu/Avatar/UnlockAll"},
                                                                    {"avatarBtns", buttons},
                                                                    {"panel", "Menu/Avatar"}})}),
                         children);
}

Json Profile() {
    // The option's place in the list is the dropdown's value, so Male is 0 and Female 1; swapping
    // them would change the meaning of a value already chosen. The caption below shows the chosen
    // option and lets pointers through to the dropdown.
    Json gender = Element("Gender",
                          Json::array({Backdrop(Json::array({0.9, 0.9, 0.95, 1})),
                                       Component("UI.Dropdown", {{"Options", Json::array({{{"Text", "Male"}}, {{"Text", "Female"}}})},
                                                                 {"CaptionText", "Menu/Profile/Gender/Text"}})}),
                          kCentre, Json::array({520, 70}), Json::array({0, -40}));
    Json caption = Label("Text", "", Json::array({0, 0}), 30);
    caption["components"][1]["fields"]["Color"] = Json::array({0.05, 0.05, 0.1, 1});
    caption["components"][1]["fields"]["CatchesPointers"] = false;
    gender["children"] = Json::array({caption});
    // "Shown" is a separate label above the name field, passed as playerNameText, while playerName
    // is the field that is typed into. The names of the children have to match the paths in the
    // component's fields.
    return FirstRunPanel("Profile", "YOUR PROFILE",
                         Json::array({Component("PlayerProfile", {{"ok", "Menu/Profile/Ok"},
                                                                  {"close", "Menu/Profile/Close"},
                                                                  {"playerName", "Menu/Profile/Name"},
                                                                  {"playerAge", "Menu/Profile/Age"},
                                                                  {"playerNameText", "Menu/Profile/Shown"},
                                                                  {"gender", "Menu/Profile/Gender"},
                                                                  {"panel", "Menu/Profile"}})}),
                         Json::array({Label("Shown", "", Json::array({0, 260}), 36), TextInput("Name", "Menu/Profile/Name", Json::array({0, 160})),
                                      TextInput("Age", "Menu/Profile/Age", Json::array({0, 60})), gender,
                                      WithHint(PushButton("Ok", "OK", Json::array({0, -200}))),
                                      PushButton("Close", "CLOSE", Json::array({0, -320}))}));
}

// The outfit choice after play: back to the menu, or on into the city (the button also has
// the menu's scene loader load the game scene: the panel it is on goes as it is pressed).
Json Customization() {
    Json next = WithHint(ClickingButton("Next", "NEXT", Json::array({200, -300}), ClickCall("Menu", "UIMenu", "CustomisationNext")));
    // Adds a second call to the one ClickingButton put there, so a press has both
    // CustomisationNext and the scene loader's Load in its list, in that order. Assigning the list
    // here, as other buttons do, would drop the first call.
    next["components"][2]["fields"]["OnClick"].push_back(Json{{"Target", "Menu"}, {"Component", "LoadSceneController"}, {"Method", "Load"}});
    Json children = Json::array({Label("Title", "YOUR HERO", Json::array({0, 380}), 64),
                                 ClickingButton("Back", "BACK", Json::array({-200, -300}), ClickCall("Menu", "UIMenu", "CloseCustomisation")),
                                 next});
    for (Json& control : CustomisationControls()) children.push_back(std::move(control));
    // The background is just 0.6 opaque, unlike the first-run panels, so what lies behind the
    // panel shows through. The outfit controls follow the title and the two buttons as direct
    // children.
    return ScreenPanel("Customization", Json::array({Backdrop(Json::array({0.1, 0.12, 0.2, 0.6})), CustomisationComponent()}), children);
}

}  // namespace

Json MainMenuPanel() {
    // Starts switched off; the menu component has it as menuPanel. The animator is on the panel
    // itself.
    Json main = Element("Main", Json::array({Component("Animator")}));
    main["active"] = false;
    Json avatar = Element("AvatarPicture", Json::array({Backdrop(Json::array({0.9, 0.75, 0.3, 1}))}), Json::array({0, 1, 0, 1}),
                          Json::array({120, 120}), Json::array({100, -100}));
    Json name = Label("PlayerName", "", Json::array({0, 0}), 34);
    // Assigns the layout's whole set of fields, not single ones, so whatever Label put there is
    // gone and these four are what remains. The name is held to the top left corner like the
    // picture beside it.
    name["components"][0]["fields"] = {{"AnchorMin", Json::array({0, 1})}, {"AnchorMax", Json::array({0, 1})},
                                       {"SizeDelta", Json::array({400, 60})}, {"AnchoredPosition", Json::array({380, -100})}};
    // Profile and Avatar are plain buttons without a click call, since the menu component is given
    // them as profileBtn and avatarBtn. The other buttons carry their call to a UIMenu method
    // themselves. The lower six form a grid of three columns, 300 apart, at heights -160 and -270.
    main["children"] = Json::array({Label("Title", "CITY", Json::array({0, 300}), 96), avatar, name,
                                    WithHint(ClickingButton("Play", "PLAY", Json::array({0, 60}), ClickCall("Menu", "UIMenu", "PlayButton"))),
                                    ClickingButton("NewGame", "NEW GAME", Json::array({0, -50}), ClickCall("Menu", "UIMenu", "StartNewGame")),
                                    PushButton("Profile", "PROFILE", Json::array({-300, -160})),
                                    PushButton("Avatar", "AVATAR", Json::array({0, -160})),
                                    ClickingButton("Privacy", "PRIVACY", Json::array({300, -160}), ClickCall("Menu", "UIMenu", "OpenPrivacyLink")),
                                    ClickingButton("MoreApps", "MORE GAMES", Json::array({-300, -270}), ClickCall("Menu", "UIMenu", "OpenMoreapps")),
                                    ClickingButton("RateUs", "RATE US", Json::array({0, -270}), ClickCall("Menu", "UIMenu", "rateUsApp")),
                                    ClickingButton("Quit", "QUIT", Json::array({300, -270}), ClickCall("Menu", "UIMenu", "CloseApplication"))});
    return main;
}

Json MenuOverlays() {
    // This panel carries the component that loads the "Game" scene after its delay, and the menu
    // gets it as LoadingPanel. Showing it is thus more than a picture, unlike the cover below.
    Json newGame = ScreenPanel("NewGame", Json::array({Dark(), Component("LoadSceneManager", {{"delay", 1}, {"sceneName", "Game"}})}),
                               Json::array({Label("Title", "LOADING", Json::array({0, 0}), 60)}));
    // Shows the same LOADING title but has no loading component: it is a fully opaque cover that
    // starts switched off and loads nothing itself.
    Json cover = Element("FakeLoading", Json::array({Backdrop(Json::array({0.05, 0.05, 0.08, 1}))}));
    cover["active"] = false;
    cover["children"] = Json::array({Label("Title", "LOADING", Json::array({0, 0}), 60)});
    // The question's body is named here and looked up as "Menu/Question" in MenuComponents(); the
    // two have to change together.
    return Json::array({Customization(), newGame, Privacy(), Avatars(), Profile(), cover, QuestionBody("Menu", "Question")});
}

Json MenuComponents() {
    Json sprites = Json::array();
    // The same names as the avatar buttons, but here they name sprites, not objects.
    for (int i = 0; i < kAvatars; ++i) sprites.push_back("Avatar" + std::to_string(i));
    Json cams = Json::array({"Preview/Outfit0", "Preview/Outfit1"});
    // These paths tie the menu to the pieces built by the other functions here, so renaming a
    // panel, button or hint there means changing its path here. The two preview cams are children
    // of "Preview", outside the menu's own tree.
    Json menu = Component("UIMenu", {{"PanelManager", "Menu"},
                                     {"menuPanel", "Menu/Main"},
                                     {"LoadingPanel", "Menu/NewGame"},
                                     {"customizationPanel", "Menu/Customization"},
                                     {"playerObj", "Preview"},
                                     {"Background1", "Menu/Background"},
                                     {"moreGamesLink", "https://localhost/more-games"},
                                     {"pplink", "https://localhost/privacy-policy"},
                                     {"playerName", "Menu/Main/PlayerName"},
                                     {"privacy", "Menu/Privacy"},
                                     {"profile", "Menu/Profile"},
                                     {"avatar", "Menu/Avatar"},
                                     {"profileBtn", "Menu/Main/Profile"},
                                     {"avatarBtn", "Menu/Main/Avatar"},
                                     {"playerAvatar", "Menu/Main/AvatarPicture"},
                                     {"avatarSprites", sprites},
                                     {"playAdText", "Menu/Main/Play/AdText"},
                                     {"privacyAdText", "Menu/Privacy/Agree/AdText"},
                                     {"profileAdText", "Menu/Profile/Ok/AdText"},
                                     {"avatarAdText", "Menu/Avatar/Ok/AdText"},
                                     {"customisaitonAdText", "Menu/Customization/Next/AdText"},
                                     {"fakeLaoding", "Menu/FakeLoading"},
                                     {"cams", cams}});
    // The scene loader is one of the components returned below and sits on the same "Menu" object
    // as UIMenu, so the menu refers to its own object here.
    menu["fields"]["SceneController"] = "Menu";
    return Json::array({menu, QuestionComponent("Menu/Question", "Menu"),
                        Component("LoadSceneController", {{"SceneToLoad", "Game"}, {"MenuState", "None"}}),
                        // Asks for notifications on the phones that want it (not on this machine).
                        Component("Kelm_NotificationPermission")});
}

// The owner is the object that carries the UniversalYesNoPanel component, and Yes and No send
// their clicks there. The component is kept off the body because the body starts switched off.
// Header, Message and Yes are names that QuestionComponent() builds its paths from.
Json QuestionBody(const std::string& owner, const char* name) {
    Json body = Element(name, Json::array({Backdrop(Json::array({0, 0, 0, 0.75}))}));
    body["active"] = false;
    Json header = Element("Header", Json::array({Backdrop(Json::array({0.2, 0.3, 0.6, 1}))}), kCentre, Json::array({900, 90}),
                          Json::array({0, 200}));
    header["children"] = Json::array({Label("Text", "", Json::array({0, 0}), 44)});
    Json message = Label("Message", "", Json::array({0, 60}), 34);
    message["components"][0]["fields"]["SizeDelta"] = Json::array({1200, 60});
    body["children"] = Json::array({header, message,
                                    ClickingButton("Yes", "YES", Json::array({-180, -120}), ClickCall(owner, "UniversalYesNoPanel", "YesClick")),
                                    ClickingButton("No", "NO", Json::array({180, -120}), ClickCall(owner, "UniversalYesNoPanel", "NoClick"))});
    return body;
}

// Takes the body's full path, where QuestionBody() takes its bare name: "Menu/Question" here goes
// with "Question" there. The No button has no field, as it works through its click call alone.
Json QuestionComponent(const std::string& body, const char* menu) {
    Json fields = {{"Content", body},
                   {"HeaderContent", body + "/Header"},
                   {"HeaderText", body + "/Header/Text"},
                   {"MessageText", body + "/Message"},
                   {"YesButton", body + "/Yes"}};
    // A null menu leaves the field out altogether, for a question asked where there is no menu.
    if (menu) fields["uIMenu"] = menu;
    return Component("UniversalYesNoPanel", std::move(fields));
}

Json MenuPreview() {
    // Outfit0 is active and Outfit1 is not, so one of the two cams given to the menu is on at the
    // start. The outfit's parts are added after them as further children.
    Json preview = Group("Preview", Json::array({{{"name", "Outfit0"}}, {{"name", "Outfit1"}, {"active", false}}}));
    for (Json& part : PreviewOutfit()) preview["children"].push_back(std::move(part));
    // The whole preview starts switched off, whatever the state of its children; the menu holds it
    // as playerObj.
    preview["active"] = false;
    return preview;
}

}  // namespace citygen
