#pragma once
// The player's profile, a first-run panel that the menu can open again: a name (by default
// "User_" and a number from 1352 to 1853, stored only on OK), an age and a gender. OK stores
// them, writes the name on the menu and, on a first run, leads on to the main menu.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
}

namespace game {

class PlayerProfile : public engine::Component {
public:
    static constexpr const char* PlayerAgeKey = "PlayerAge";
    static constexpr const char* PlayerGenderKey = "PlayerGender";
    static constexpr int DefaultNameLowest = 1352;
    static constexpr int DefaultNameHighest = 1853;

    engine::Ref<engine::Button> ok;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::InputField> playerName;
    engine::Ref<engine::InputField> playerAge;
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Dropdown> gender;
    engine::Ref<engine::SceneObject> panel;

    // Fills the inputs from the store (or the defaults) and binds the buttons.
    void OnStart() override;
    void Ok();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ok", &PlayerProfile::ok);
        v.Field("close", &PlayerProfile::close);
        v.Field("playerName", &PlayerProfile::playerName);
        v.Field("playerAge", &PlayerProfile::playerAge);
        v.Field("playerNameText", &PlayerProfile::playerNameText);
        v.Field("gender", &PlayerProfile::gender);
        v.Field("panel", &PlayerProfile::panel);
    }
};

}  // namespace game
