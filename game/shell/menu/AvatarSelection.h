#pragma once
// The avatar choice, a first-run panel that the menu can open again: the first avatar is
// always owned, a locked one is unlocked by a watched video (and owning them all one by one
// unlocks everything), or two videos on the unlock-all button unlock every avatar. OK leads
// on to the profile on a first run.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Button.h"

namespace engine {
class SceneObject;
}

namespace game {

class AvatarSelection : public engine::Component {
public:
    static constexpr const char* UnlockPlacement = "Avatars_Unlock";

    engine::Ref<engine::Button> ok;
    engine::Ref<engine::Button> close;
    // Its first child is the counter text ("1/2").
    engine::Ref<engine::Button> unlockAll;
    // One per avatar; each one's second child is its lock icon.
    std::vector<engine::Ref<engine::Button>> avatarBtns;
    engine::Ref<engine::SceneObject> panel;

    void OnCreate() override;
    // Binds the buttons and shows the chosen avatar and the locks.
    void OnStart() override;
    // Each avatar's lock shown exactly while it is locked.
    void CheckAvatarUnlock();
    // Chooses an owned avatar; a locked one first asks for a video that unlocks it.
    void SelectAvatar(int32_t id);
    void UnlockAllAvatar();
    void Ok();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ok", &AvatarSelection::ok);
        v.Field("close", &AvatarSelection::close);
        v.Field("unlockAll", &AvatarSelection::unlockAll);
        v.Field("avatarBtns", &AvatarSelection::avatarBtns);
        v.Field("panel", &AvatarSelection::panel);
    }

private:
    void Choose(int32_t id);
};

}  // namespace game
